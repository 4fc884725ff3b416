<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CheckTable</name>
    <message>
        <source>Проверка</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Предел</source>
        <translation>Limit</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>Status</translation>
    </message>
</context>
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
    <name>DesignCharts</name>
    <message>
        <source>Частотная характеристика фильтра</source>
        <translation>Frequency response of the filter</translation>
    </message>
    <message>
        <source>Коэффициент передачи</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>Частота, %1</source>
        <translation>Frequency, %1</translation>
    </message>
    <message>
        <source>Передача, дБ</source>
        <translation>Gain, dB</translation>
    </message>
    <message>
        <source>Пульсации %1 %2: %3 дБ</source>
        <translation>Ripple %1 %2: %3 dB</translation>
    </message>
    <message>
        <source>Требуется %1 дБ</source>
        <translation>Required %1 dB</translation>
    </message>
    <message>
        <source>Напряжение на нагрузке</source>
        <translation>Load voltage</translation>
    </message>
    <message>
        <source>При номинальном токе %1 А</source>
        <translation>At nominal current %1 A</translation>
    </message>
    <message>
        <source>При минимальном токе %1 А</source>
        <translation>At minimal current %1 A</translation>
    </message>
    <message>
        <source>Без нагрузки (минимальный ток 0 А)</source>
        <translation>No load (minimal current 0 A)</translation>
    </message>
    <message>
        <source>Время, %1</source>
        <translation>Time, %1</translation>
    </message>
    <message>
        <source>Напряжение, В</source>
        <translation>Voltage, V</translation>
    </message>
    <message>
        <source>Масса фильтра при пробах индуктивности</source>
        <translation>Filter mass over the inductance trials</translation>
    </message>
    <message>
        <source>Пробы</source>
        <translation>Trials</translation>
    </message>
    <message>
        <source>Выбранная конструкция</source>
        <translation>Chosen design</translation>
    </message>
    <message>
        <source>%1: %2 %3, %4 г</source>
        <translation>%1: %2 %3, %4 g</translation>
    </message>
    <message>
        <source>Индуктивность, %1</source>
        <translation>Inductance, %1</translation>
    </message>
    <message>
        <source>Масса, г</source>
        <translation>Mass, g</translation>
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
    <message>
        <source>мГн</source>
        <translation>mH</translation>
    </message>
    <message>
        <source>мкГн</source>
        <translation>µH</translation>
    </message>
    <message>
        <source>Ом</source>
        <translation>ohm</translation>
    </message>
    <message>
        <source>мкФ</source>
        <translation>µF</translation>
    </message>
    <message>
        <source>кГц</source>
        <translation>kHz</translation>
    </message>
    <message>
        <source>мс</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>мкс</source>
        <translation>µs</translation>
    </message>
</context>
<context>
    <name>VerdictLine</name>
    <message>
        <source>Проверки не пройдены: %1</source>
        <translation>Checks failed: %1</translation>
    </message>
    <message>
        <source>Проверки пройдены</source>
        <translation>Checks passed</translation>
    </message>
    <message>
        <source>; внимание: %1</source>
        <translation>; warning: %1</translation>
    </message>
    <message>
        <source>; нет данных: %1</source>
        <translation>; no data: %1</translation>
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
<context>
    <name>lcf::CatalogEditor</name>
    <message>
        <source>Каталоги</source>
        <translation>Catalogues</translation>
    </message>
    <message>
        <source>Папка для каталогов</source>
        <translation>Folder for the catalogues</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Новая строка под текущей (Ctrl+Ins)</source>
        <translation>New row below the current one (Ctrl+Ins)</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Удалить выделенные строки (Ctrl+Del)</source>
        <translation>Delete the selected rows (Ctrl+Del)</translation>
    </message>
    <message>
        <source>Упорядочить</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>Расставить строки в порядке, в котором программа ищет детали</source>
        <translation>Put the rows in the order the program searches the parts in</translation>
    </message>
    <message>
        <source>Из CSV…</source>
        <translation>From CSV…</translation>
    </message>
    <message>
        <source>Заменить таблицу файлом CSV</source>
        <translation>Replace the table with a CSV file</translation>
    </message>
    <message>
        <source>Импорт CSV</source>
        <translation>Import CSV</translation>
    </message>
    <message>
        <source>CSV (*.csv);;Все файлы (*)</source>
        <translation>CSV (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>В CSV…</source>
        <translation>To CSV…</translation>
    </message>
    <message>
        <source>Записать таблицу в файл CSV</source>
        <translation>Write the table to a CSV file</translation>
    </message>
    <message>
        <source>Экспорт CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить каталоги (Ctrl+S)</source>
        <translation>Save the catalogues (Ctrl+S)</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Папка: </source>
        <translation>Folder: </translation>
    </message>
    <message>
        <source>Ошибок в таблице нет.</source>
        <translation>The table has no errors.</translation>
    </message>
    <message>
        <source>Строки таблицы %1 не упорядочены по возрастанию поля %2, а программа берет первую подходящую деталь в порядке таблицы.

Упорядочить строки и сохранить?</source>
        <translation>The rows of table %1 are not in ascending order of field %2, and the program takes the first fitting part in table order.

Sort the rows and save?</translation>
    </message>
    <message>
        <source>Каталоги не сохранены:</source>
        <translation>The catalogues were not saved:</translation>
    </message>
    <message>
        <source>
… и еще %1</source>
        <translation>
… and %1 more</translation>
    </message>
    <message>
        <source>

В эту папку нельзя записать. Сохранить каталоги в другую папку?</source>
        <translation>

This folder cannot be written. Save the catalogues in another folder?</translation>
    </message>
    <message>
        <source>Каталоги сохранены в папку %1. Расчет берет каталоги из папки программы; чтобы он взял эти, скопируйте их туда.</source>
        <translation>The catalogues were saved in the folder %1. The design reads the catalogues from the program&apos;s folder; copy them there for it to use these.</translation>
    </message>
    <message>
        <source>Каталоги изменены. Сохранить изменения?</source>
        <translation>The catalogues were changed. Save the changes?</translation>
    </message>
    <message>
        <source>Сердечники (сталь)</source>
        <translation>Cores (steel)</translation>
    </message>
    <message>
        <source>Кольца (феррит)</source>
        <translation>Rings (ferrite)</translation>
    </message>
    <message>
        <source>Провода</source>
        <translation>Wires</translation>
    </message>
    <message>
        <source>Конденсаторы</source>
        <translation>Capacitors</translation>
    </message>
    <message>
        <source>Каталоги…</source>
        <translation>Catalogues…</translation>
    </message>
    <message>
        <source>Редактор каталогов деталей (Ctrl+K)</source>
        <translation>Editor of the parts catalogues (Ctrl+K)</translation>
    </message>
</context>
<context>
    <name>lcf::TAnalysisForm</name>
    <message>
        <source>Анализ фильтра</source>
        <translation>Filter analysis</translation>
    </message>
    <message>
        <source>Проверка конструкции</source>
        <translation>Design check</translation>
    </message>
    <message>
        <source>Модель: L = %1, R_L = %2, C = %3, ESR = %4, нагрузка %5; резонанс %6, пульсации %7, первая гармоника на входе %8</source>
        <translation>Model: L = %1, R_L = %2, C = %3, ESR = %4, load %5; resonance %6, ripple %7, first harmonic at the input %8</translation>
    </message>
</context>
<context>
    <name>lcf::TMainForm</name>
    <message>
        <source>Расчет LC-фильтра</source>
        <translation>LC filter design</translation>
    </message>
    <message>
        <source>&amp;Частота, кГц</source>
        <translation>&amp;Frequency, kHz</translation>
    </message>
    <message>
        <source>Частота преобразования</source>
        <translation>Converter frequency</translation>
    </message>
    <message>
        <source>Напряжение на нагрузке, В</source>
        <translation>Load voltage, V</translation>
    </message>
    <message>
        <source>Коэффициент пульсаций, %</source>
        <translation>Ripple coefficient, %</translation>
    </message>
    <message>
        <source>Коэффициент заполнения</source>
        <translation>Duty cycle</translation>
    </message>
    <message>
        <source>Схема одного звена фильтра</source>
        <translation>Circuit of one filter section</translation>
    </message>
    <message>
        <source>Перегрев дросселя, град</source>
        <translation>Choke overheating, K</translation>
    </message>
    <message>
        <source>5 - 100 кГц</source>
        <translation>5 - 100 kHz</translation>
    </message>
    <message>
        <source>Число пульсаций </source>
        <translation>Pulses </translation>
    </message>
    <message>
        <source>Тип преобразователя </source>
        <translation>Converter type </translation>
    </message>
    <message>
        <source>50 Гц</source>
        <translation>50 Hz</translation>
    </message>
    <message>
        <source>Высокочастотный преобразователь</source>
        <translation>High-frequency converter</translation>
    </message>
    <message>
        <source>Ток нагрузки, А  </source>
        <translation>Load current, A  </translation>
    </message>
    <message>
        <source>Номинальный</source>
        <translation>Nominal</translation>
    </message>
    <message>
        <source>Номинальный ток нагрузки</source>
        <translation>Nominal load current</translation>
    </message>
    <message>
        <source>Минимальный</source>
        <translation>Minimal</translation>
    </message>
    <message>
        <source>Минимальный ток нагрузки</source>
        <translation>Minimal load current</translation>
    </message>
    <message>
        <source>1 - 100 А</source>
        <translation>1 - 100 A</translation>
    </message>
    <message>
        <source>0,1 - 100 А</source>
        <translation>0.1 - 100 A</translation>
    </message>
    <message>
        <source>3 - 300 В</source>
        <translation>3 - 300 V</translation>
    </message>
    <message>
        <source>не менее 0,1 %</source>
        <translation>at least 0.1 %</translation>
    </message>
    <message>
        <source>Расчет</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>Расчет фильтра</source>
        <translation>Design the filter</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Выход из программы</source>
        <translation>Leave the program</translation>
    </message>
    <message>
        <source>от 0 до 1</source>
        <translation>from 0 to 1</translation>
    </message>
    <message>
        <source>20 - 100 градусов</source>
        <translation>20 - 100 K</translation>
    </message>
    <message>
        <source>Проверенный расчет</source>
        <translation>Checked design</translation>
    </message>
    <message>
        <source>Подбирать только конструкции, прошедшие проверку</source>
        <translation>Choose only designs that pass the check</translation>
    </message>
    <message>
        <source>Принимать проверки без данных</source>
        <translation>Accept checks without data</translation>
    </message>
    <message>
        <source>Проверенный расчет принимает детали, для проверки которых в каталогах нет данных</source>
        <translation>The checked design accepts parts the catalogues have no data to check</translation>
    </message>
    <message>
        <source>Проверка: нет данных</source>
        <translation>Check: no data</translation>
    </message>
    <message>
        <source>Проверка: все %1 пройдены</source>
        <translation>Check: all %1 passed</translation>
    </message>
    <message>
        <source>Проверка: отказов %1, предупреждений %2 из %3</source>
        <translation>Check: %1 failed, %2 warnings of %3</translation>
    </message>
    <message>
        <source>; нет данных: %1</source>
        <translation>; no data: %1</translation>
    </message>
    <message>
        <source>Частота, кГц</source>
        <translation>Frequency, kHz</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>lcf::TResultForm</name>
    <message>
        <source>Результаты расчета</source>
        <translation>Design results</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Анализ…</source>
        <translation>Analysis…</translation>
    </message>
    <message>
        <source>Схема SPICE…</source>
        <translation>SPICE circuit…</translation>
    </message>
    <message>
        <source>Модель ngspice</source>
        <translation>ngspice model</translation>
    </message>
    <message>
        <source>Графики и проверка последнего рассчитанного фильтра</source>
        <translation>Charts and check of the last designed filter</translation>
    </message>
    <message>
        <source>Записать последний рассчитанный фильтр как схему для ngspice</source>
        <translation>Write the last designed filter as a circuit for ngspice</translation>
    </message>
    <message>
        <source>Смоделировать последний рассчитанный фильтр в ngspice и сравнить пульсации с расчетом</source>
        <translation>Simulate the last designed filter in ngspice and compare the ripple with the design</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Проверка конструкции</source>
        <translation>Design check</translation>
    </message>
    <message>
        <source>Проверка в ngspice</source>
        <translation>Check in ngspice</translation>
    </message>
    <message>
        <source>Программа ngspice не найдена. Ее ставит пакет ngspice; после установки проверку можно повторить.</source>
        <translation>The ngspice program was not found. The ngspice package installs it; after installing it, the check can be repeated.</translation>
    </message>
    <message>
        <source>Добавить проверку конструкции после отчета</source>
        <translation>Append the design check to the report</translation>
    </message>
    <message>
        <source>Таблица проверок последнего рассчитанного фильтра под заголовком &quot;Проверка конструкции&quot;; строки отчета остаются как есть</source>
        <translation>The check table of the last designed filter under the heading &quot;Design check&quot;; the report lines stay as they are</translation>
    </message>
    <message>
        <source>Запись результатов</source>
        <translation>Save the results</translation>
    </message>
    <message>
        <source>Экспорт в SPICE</source>
        <translation>Export to SPICE</translation>
    </message>
    <message>
        <source>Схемы SPICE (*.cir)</source>
        <translation>SPICE circuits (*.cir)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>при номинальном токе</source>
        <translation>at nominal current</translation>
    </message>
    <message>
        <source>при минимальном токе</source>
        <translation>at minimal current</translation>
    </message>
    <message>
        <source>Первая гармоника пульсаций на нагрузке, расчет и ngspice:</source>
        <translation>First harmonic of the ripple at the load, computed and ngspice:</translation>
    </message>
    <message>
        <source>  %1 %2 А: расчет %3 (%4 напряжения), ngspice %5 (%6%7)</source>
        <translation>  %1 %2 A: computed %3 (%4 of the voltage), ngspice %5 (%6%7)</translation>
    </message>
    <message>
        <source>Допустимо: %1 (%2).</source>
        <translation>Permitted: %1 (%2).</translation>
    </message>
    <message>
        <source>По ngspice размах пульсаций %1 и %2, среднее напряжение %3 и %4.</source>
        <translation>By ngspice, ripple peak-to-peak %1 and %2, mean voltage %3 and %4.</translation>
    </message>
</context>
</TS>
