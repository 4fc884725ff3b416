<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Checks</name>
    <message>
        <source>норма</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>внимание</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>отказ</source>
        <translation>failure</translation>
    </message>
    <message>
        <source>нет данных</source>
        <translation>no data</translation>
    </message>
    <message>
        <source>Токи нагрузки</source>
        <translation>Load currents</translation>
    </message>
    <message>
        <source>Индукция при номинальном токе</source>
        <translation>Flux density at nominal current</translation>
    </message>
    <message>
        <source>Индукция с пульсациями тока</source>
        <translation>Flux density with current ripple</translation>
    </message>
    <message>
        <source>Пульсации на нагрузке</source>
        <translation>Ripple at the load</translation>
    </message>
    <message>
        <source>Ток пульсаций конденсатора</source>
        <translation>Capacitor ripple current</translation>
    </message>
    <message>
        <source>Напряжение на конденсаторах</source>
        <translation>Capacitor voltage</translation>
    </message>
    <message>
        <source>Падение напряжения на обмотках</source>
        <translation>Winding voltage drop</translation>
    </message>
    <message>
        <source>Число дросселей и конденсаторов</source>
        <translation>Number of chokes and capacitors</translation>
    </message>
    <message>
        <source>Резонанс фильтра</source>
        <translation>Filter resonance</translation>
    </message>
    <message>
        <source>Поле у зазора</source>
        <translation>Gap fringing</translation>
    </message>
    <message>
        <source>Нагревостойкость провода</source>
        <translation>Wire temperature class</translation>
    </message>
    <message>
        <source>Пульсации в худшем случае</source>
        <translation>Worst-case ripple</translation>
    </message>
    <message>
        <source>Пульсации от несимметрии сети</source>
        <translation>Ripple from mains unbalance</translation>
    </message>
    <message>
        <source>Зазор для изготовления</source>
        <translation>Gap to build</translation>
    </message>
    <message>
        <source>Напряжение при включении</source>
        <translation>Switch-on voltage</translation>
    </message>
    <message>
        <source>Бросок тока при включении</source>
        <translation>Switch-on inrush current</translation>
    </message>
    <message>
        <source>Оценочные данные каталога</source>
        <translation>Estimated catalogue data</translation>
    </message>
    <message>
        <source>выброс при сбросе нагрузки</source>
        <translation>overshoot when the load drops</translation>
    </message>
    <message>
        <source>холостой ход</source>
        <translation>no load</translation>
    </message>
    <message>
        <source>напряжение с пульсациями</source>
        <translation>voltage with ripple</translation>
    </message>
    <message>
        <source>сердечников</source>
        <translation>cores</translation>
    </message>
    <message>
        <source>проводов</source>
        <translation>wires</translation>
    </message>
    <message>
        <source>конденсаторов</source>
        <translation>capacitors</translation>
    </message>
    <message>
        <source>на гребне напряжения сети (+10 %)</source>
        <translation>at the crest of the mains voltage (+10 %)</translation>
    </message>
    <message>
        <source>на фронте импульса</source>
        <translation>at the edge of a pulse</translation>
    </message>
    <message>
        <source>; ЭПС конденсатора неизвестно, принято 0</source>
        <translation>; capacitor ESR unknown, taken as 0</translation>
    </message>
    <message>
        <source>Минимальный ток нагрузки %1 А больше номинального %2 А</source>
        <translation>Minimal load current %1 A is above the nominal %2 A</translation>
    </message>
    <message>
        <source>Минимальный ток нагрузки %1 А не больше номинального %2 А</source>
        <translation>Minimal load current %1 A is not above the nominal %2 A</translation>
    </message>
    <message>
        <source>Индукция в сердечнике при номинальном токе %1 Тл, допустимо %2 Тл</source>
        <translation>Core flux density at nominal current %1 T, permitted %2 T</translation>
    </message>
    <message>
        <source>Индукция при пике тока %1 А (с пульсациями) %2 Тл, допустимо %3 Тл</source>
        <translation>Flux density at the current peak of %1 A (with ripple) %2 T, permitted %3 T</translation>
    </message>
    <message>
        <source>Пульсации на нагрузке (первая гармоника, с ЭПС конденсаторов и сопротивлением обмоток) %1 %, допустимо %2 %</source>
        <translation>Ripple at the load (first harmonic, with capacitor ESR and winding resistance) %1 %, permitted %2 %</translation>
    </message>
    <message>
        <source>Ток пульсаций каждого конденсатора %1 А (действующий); допустимый ток в каталоге не указан</source>
        <translation>Ripple current of each capacitor %1 A (RMS); the catalogue gives no permitted current</translation>
    </message>
    <message>
        <source>Ток пульсаций каждого конденсатора %1 А (действующий), допустимо %2 А на %3 Гц</source>
        <translation>Ripple current of each capacitor %1 A (RMS), permitted %2 A at %3 Hz</translation>
    </message>
    <message>
        <source>Наибольшее напряжение на конденсаторах %1 В (%2), номинальное %3 В</source>
        <translation>Highest capacitor voltage %1 V (%2), rated %3 V</translation>
    </message>
    <message>
        <source>Падение напряжения на обмотках дросселей %1 % от напряжения нагрузки (%2 Ом при %3 °C)</source>
        <translation>Voltage drop across the choke windings %1 % of the load voltage (%2 ohm at %3 °C)</translation>
    </message>
    <message>
        <source>Дросселей последовательно %1, конденсаторов параллельно %2 (допустимо до %3 и %4)</source>
        <translation>Chokes in series %1, capacitors in parallel %2 (permitted up to %3 and %4)</translation>
    </message>
    <message>
        <source>Дросселей последовательно %1 (допустимо до %2 и %3)</source>
        <translation>Chokes in series %1 (permitted up to %2 and %3)</translation>
    </message>
    <message>
        <source>Резонанс фильтра %1 Гц при частоте пульсаций %2 Гц; добротность при минимальном токе %3</source>
        <translation>Filter resonance %1 Hz at a ripple frequency of %2 Hz; quality factor at minimal current %3</translation>
    </message>
    <message>
        <source>; рядом линия %1 Гц от несимметрии сети (см. ripple_unbalance)</source>
        <translation>; near the %1 Hz line from mains unbalance (see ripple_unbalance)</translation>
    </message>
    <message>
        <source>Поле у зазора %1 мм увеличит индуктивность и индукцию примерно в %2 раза</source>
        <translation>Fringing at the %1 mm gap will raise the inductance and the flux density about %2 times</translation>
    </message>
    <message>
        <source>Температура обмотки до %1 °C (окружающая %2 °C и допустимый перегрев с потерями горячей меди, ×%3)</source>
        <translation>Winding temperature up to %1 °C (ambient %2 °C and the permitted overheating with hot copper losses, ×%3)</translation>
    </message>
    <message>
        <source>, класс нагревостойкости провода %1 °C</source>
        <translation>, wire temperature class %1 °C</translation>
    </message>
    <message>
        <source>; класс провода в каталоге не указан</source>
        <translation>; the catalogue gives no wire class</translation>
    </message>
    <message>
        <source>Пульсации на нагрузке в худшем случае (амплитуда первой гармоники; емкость −20 %, ЭПС ×2, обмотки при %1 °C) %2 %, допустимо %3 %</source>
        <translation>Worst-case ripple at the load (first harmonic amplitude; capacitance −20 %, ESR ×2, windings at %1 °C) %2 %, permitted %3 %</translation>
    </message>
    <message>
        <source>Несимметрия сети не относится к этой схеме: однофазное питание</source>
        <translation>Mains unbalance does not apply to this circuit: single-phase supply</translation>
    </message>
    <message>
        <source>Несимметрия сети не относится к этой схеме: питание от преобразователя</source>
        <translation>Mains unbalance does not apply to this circuit: converter supply</translation>
    </message>
    <message>
        <source>Пульсации на нагрузке от несимметрии сети %1 % (амплитуда линии %2 Гц) %3 %, допустимо %4 %</source>
        <translation>Ripple at the load from a mains unbalance of %1 % (amplitude of the %2 Hz line) %3 %, permitted %4 %</translation>
    </message>
    <message>
        <source>Зазор для изготовления: прокладка %1 мм (всего %2 мм вместо эквивалентного %3 мм); с полем у зазора индуктивность и индукция — как в расчете</source>
        <translation>Gap to build: one spacer of %1 mm (%2 mm in all instead of the equivalent %3 mm); with fringing, the inductance and flux density are as designed</translation>
    </message>
    <message>
        <source>Зазор для изготовления: %4 прокладки по %1 мм (всего %2 мм вместо эквивалентного %3 мм); с полем у зазора индуктивность и индукция — как в расчете</source>
        <translation>Gap to build: %4 spacers of %1 mm (%2 mm in all instead of the equivalent %3 mm); with fringing, the inductance and flux density are as designed</translation>
    </message>
    <message>
        <source>; зазор велик для формулы выпучивания, подобрать на стенде</source>
        <translation>; the gap is too large for the fringing formula, adjust it on the bench</translation>
    </message>
    <message>
        <source>При включении %1 напряжение на нагрузке при минимальном токе достигает %2 В, номинальное напряжение конденсаторов %3 В</source>
        <translation>When switched on %1, the load voltage at minimal current reaches %2 V, the capacitors&apos; rated voltage is %3 V</translation>
    </message>
    <message>
        <source>; нужен предварительный заряд или плавный пуск</source>
        <translation>; a precharge or a soft start is needed</translation>
    </message>
    <message>
        <source>При включении %1 ток дросселей достигает %2 А, индукция %3 Тл, допустимо %4 Тл</source>
        <translation>When switched on %1, the choke current reaches %2 A, flux density %3 T, permitted %4 T</translation>
    </message>
    <message>
        <source>; дроссель насытится, нужен предварительный заряд или плавный пуск</source>
        <translation>; the choke will saturate, a precharge or a soft start is needed</translation>
    </message>
    <message>
        <source>сердечник %1</source>
        <translation>core %1</translation>
    </message>
    <message>
        <source>провод диаметром %1 мм</source>
        <translation>wire of %1 mm diameter</translation>
    </message>
    <message>
        <source>конденсатор %1 %2 мкФ %3 В</source>
        <translation>capacitor %1 %2 µF %3 V</translation>
    </message>
    <message>
        <source>Данные каталога оценочные, не из опубликованных таблиц: %1; сверьте с данными изготовителя</source>
        <translation>Catalogue data estimated, not from published tables: %1; check against the maker&apos;s data</translation>
    </message>
    <message>
        <source>Каталог не отмечает оценочные данные (поля Estimated нет)</source>
        <translation>The catalogue does not mark estimated data (no Estimated field)</translation>
    </message>
    <message>
        <source>Все детали взяты из опубликованных таблиц каталога</source>
        <translation>All parts come from the catalogue&apos;s published tables</translation>
    </message>
    <message>
        <source>Оценочных данных среди отмеченных нет; каталог не отмечает оценочные данные для %1</source>
        <translation>No estimated data among the marked parts; the catalogue does not mark estimated data for %1</translation>
    </message>
</context>
<context>
    <name>Designer</name>
    <message>
        <source>Не удается рассчитать фильтр, проходящий проверку %1, на элементах из имеющейся базы данных: в каталогах нет данных для этой проверки</source>
        <translation>Cannot design a filter that passes the check %1 from the parts in the catalogues: the catalogues have no data for this check</translation>
    </message>
    <message>
        <source>Не удается рассчитать фильтр, проходящий проверку %1, на элементах из имеющейся базы данных</source>
        <translation>Cannot design a filter that passes the check %1 from the parts in the catalogues</translation>
    </message>
    <message>
        <source>Не удается рассчитать фильтр на элементах из имеющейся базы данных</source>
        <translation>Cannot design a filter from the parts in the catalogues</translation>
    </message>
</context>
<context>
    <name>InputCheck</name>
    <message>
        <source>Напряжение на нагрузке %1В не соответствует разрешенному диапазону </source>
        <translation>Load voltage %1 V is outside the permitted range</translation>
    </message>
    <message>
        <source>Коэффициент пульсаций слишким мал</source>
        <translation>Ripple coefficient is too small</translation>
    </message>
    <message>
        <source>Ток нагрузки не соответствует разрешенному диапазону </source>
        <translation>Load current is outside the permitted range</translation>
    </message>
    <message>
        <source>Перегрев не соответствует разрешенному диапазону </source>
        <translation>Overheating is outside the permitted range</translation>
    </message>
    <message>
        <source>Мощность нагрузки не соответствует разрешенному диапазону </source>
        <translation>Load power is outside the permitted range</translation>
    </message>
    <message>
        <source>Расчет для однополупериодного выпрямителя (число пульсаций 1) не предусмотрен</source>
        <translation>A half-wave rectifier (1 pulse) cannot be designed for</translation>
    </message>
    <message>
        <source>Коэффициент заполнения не соответствует разрешенному диапазону </source>
        <translation>Duty cycle is outside the permitted range</translation>
    </message>
    <message>
        <source>Частота преобразования не соответствует разрешенному диапазону </source>
        <translation>Converter frequency is outside the permitted range</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Проверка конструкции:</source>
        <translation>Design check:</translation>
    </message>
    <message>
        <source> Не проверено за отсутствием данных: %1</source>
        <translation> Not checked for want of data: %1</translation>
    </message>
    <message>
        <source>Проверенный расчет: ни одна проверка конструкции не дала отказа</source>
        <translation>Checked design: no design check failed</translation>
    </message>
    <message>
        <source>Не проверено за отсутствием данных: %1</source>
        <translation>Not checked for want of data: %1</translation>
    </message>
    <message>
        <source>Исходные данные:</source>
        <translation>Input data:</translation>
    </message>
    <message>
        <source> Частота пульсаций - %1 Гц</source>
        <translation> Ripple frequency - %1 Hz</translation>
    </message>
    <message>
        <source> Ток нагрузки - %1 А</source>
        <translation> Load current - %1 A</translation>
    </message>
    <message>
        <source> Ток нагрузки - %1 - %2 А</source>
        <translation> Load current - %1 - %2 A</translation>
    </message>
    <message>
        <source> Напряжение - %1 В</source>
        <translation> Voltage - %1 V</translation>
    </message>
    <message>
        <source> Коэффициент сглаживания - %1</source>
        <translation> Smoothing factor - %1</translation>
    </message>
    <message>
        <source> Перегрев - %1 град</source>
        <translation> Overheating - %1 K</translation>
    </message>
    <message>
        <source>Параметры элементов фильтра:</source>
        <translation>Filter parts:</translation>
    </message>
    <message>
        <source> Конденсатор:</source>
        <translation> Capacitor:</translation>
    </message>
    <message>
        <source> %1 %2 мкФ х %3 В </source>
        <translation> %1 %2 µF x %3 V </translation>
    </message>
    <message>
        <source> %1 в параллель</source>
        <translation> %1 in parallel</translation>
    </message>
    <message>
        <source> Дроссель:</source>
        <translation> Choke:</translation>
    </message>
    <message>
        <source> Сердечник %1, сталь 3422</source>
        <translation> Core %1, steel 3422</translation>
    </message>
    <message>
        <source> Сердечник %1 из феррита 2000НМ</source>
        <translation> Core %1 of ferrite 2000NM</translation>
    </message>
    <message>
        <source> с зазором %1 мм</source>
        <translation> with a gap of %1 mm</translation>
    </message>
    <message>
        <source> Намотка проводом ПЭВ1 %1 мм</source>
        <translation> Wound with PEV-1 wire %1 mm</translation>
    </message>
    <message>
        <source> %1 витков в %2 провода</source>
        <translation> %1 turns of %2 wires in parallel</translation>
    </message>
    <message>
        <source> %1 витков</source>
        <translation> %1 turns</translation>
    </message>
    <message>
        <source> %1 дросселей последовательно</source>
        <translation> %1 chokes in series</translation>
    </message>
    <message>
        <source>Масса фильтра - %1 г</source>
        <translation>Filter mass - %1 g</translation>
    </message>
</context>
<context>
    <name>Units</name>
    <message>
        <source>А</source>
        <translation>A</translation>
    </message>
    <message>
        <source>В</source>
        <translation>V</translation>
    </message>
    <message>
        <source>Тл</source>
        <translation>T</translation>
    </message>
    <message>
        <source>Гц</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>мм</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>шт</source>
        <translation>pcs</translation>
    </message>
</context>
<context>
    <name>Verification</name>
    <message>
        <source>при номинальном токе</source>
        <translation>at nominal current</translation>
    </message>
    <message>
        <source>при минимальном токе</source>
        <translation>at minimal current</translation>
    </message>
    <message>
        <source>Проверка в ngspice (первая гармоника пульсаций на нагрузке):</source>
        <translation>Check in ngspice (first harmonic of the ripple at the load):</translation>
    </message>
    <message>
        <source> %1: расчет %2 В, ngspice %3 В (%4 %), размах %5 В, среднее %6 В</source>
        <translation> %1: computed %2 V, ngspice %3 V (%4 %), peak-to-peak %5 V, mean %6 V</translation>
    </message>
    <message>
        <source> %1: допустимо %2 В, по ngspice %3</source>
        <translation> %1: permitted %2 V, by ngspice %3</translation>
    </message>
    <message>
        <source>Проверка в ngspice: включение %1 при минимальном токе: напряжение на нагрузке расчет %2 В, ngspice %3 В; ток дросселей расчет %4 А, ngspice %5 А</source>
        <translation>Check in ngspice: switching on %1 at minimal current: load voltage computed %2 V, ngspice %3 V; choke current computed %4 A, ngspice %5 A</translation>
    </message>
</context>
</TS>
