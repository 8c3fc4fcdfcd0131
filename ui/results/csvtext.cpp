#include "csvtext.h"

namespace {

bool needsQuotes(const QString &field)
{
    for (const QChar c : field) {
        switch (c.unicode()) {
        case u',':
        case u';':
        case u'\t':
        case u'"':
        case u'\n':
        case u'\r':
            return true;
        default:
            break;
        }
    }
    return false;
}

// What spreadsheets run as a formula when a file is opened, also after a
// tab or a carriage return that the import drops.
bool looksLikeFormula(const QString &field)
{
    if (field.isEmpty())
        return false;
    switch (field.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    default:
        return false;
    }
}

} // namespace

CsvText::CsvText(const Language &language)
    : CsvText(QLocale(language.code()))
{ }

CsvText::CsvText(const QLocale &locale)
    : m_locale(locale)
{
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Where the decimal mark is a comma, spreadsheets of that language
    // separate fields by semicolons.
    m_separator = m_locale.decimalPoint() == QLatin1String(",") ? QLatin1Char(';') : QLatin1Char(',');
}

CsvText &CsvText::text(const QString &field)
{
    add(looksLikeFormula(field) ? QLatin1Char('\'') + field : field);
    return *this;
}

CsvText &CsvText::number(double value, int decimals)
{
    add(m_locale.toString(value, 'f', decimals));
    return *this;
}

CsvText &CsvText::number(qint64 value)
{
    add(m_locale.toString(value));
    return *this;
}

CsvText &CsvText::empty()
{
    add(QString());
    return *this;
}

CsvText &CsvText::endLine()
{
    m_lines += QLatin1Char('\n');
    m_lineStarted = false;
    return *this;
}

void CsvText::add(const QString &field)
{
    if (m_lineStarted)
        m_lines += m_separator;
    m_lineStarted = true;
    if (!needsQuotes(field)) {
        m_lines += field;
        return;
    }
    QString quoted = field;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    m_lines += QLatin1Char('"') + quoted + QLatin1Char('"');
}

QStringList CsvText::split(const QString &line)
{
    // A name may hold a comma ("Muster, Anna") where the fields are
    // separated by semicolons or tabs; codes and numbers hold none of them.
    bool quoted = false;
    bool semicolon = false;
    bool tab = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char(';'))
            semicolon = true;
        else if (!quoted && c == QLatin1Char('\t'))
            tab = true;
    }
    const QChar separator = semicolon ? QLatin1Char(';') : tab ? QLatin1Char('\t') : QLatin1Char(',');

    // A quote opens a quoted field only at the field's start; inside one,
    // two quotes stand for one. Elsewhere a quote is a character as typed.
    QStringList fields;
    QString field;
    bool atStart = true;
    quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && atStart) {
            quoted = true;
            atStart = false;
        } else if (c == separator) {
            fields << field;
            field.clear();
            atStart = true;
        } else {
            field += c;
            atStart = false;
        }
    }
    fields << field;
    return fields;
}
