#pragma once
// What a test reads back from an SVG picture: whether it parses, its title and
// the texts it draws.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace lcf::test {

struct SvgDocument {
  QString error;  // empty: well-formed, with an <svg> root
  QString title;
  QStringList texts;
  int polylines = 0;
};

inline SvgDocument ReadSvg(const QByteArray& bytes) {
  SvgDocument doc;
  QXmlStreamReader xml(bytes);
  bool root = false;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (!root) {
      root = true;
      if (xml.name() != QLatin1String("svg")) doc.error = QStringLiteral("root <%1>").arg(xml.name());
    }
    if (xml.name() == QLatin1String("title"))
      doc.title = xml.readElementText();
    else if (xml.name() == QLatin1String("text"))
      doc.texts << xml.readElementText().trimmed();
    else if (xml.name() == QLatin1String("polyline"))
      ++doc.polylines;
  }
  if (xml.hasError())
    doc.error = xml.errorString();
  else if (!root)
    doc.error = QStringLiteral("empty document");
  return doc;
}

// Texts that the layout cut short: Qt elides with "..." or "…".
inline QStringList Elided(const QStringList& texts) {
  QStringList cut;
  for (const QString& t : texts)
    if (t.endsWith(QStringLiteral("...")) || t.endsWith(QChar(0x2026))) cut << t;
  return cut;
}

}  // namespace lcf::test
