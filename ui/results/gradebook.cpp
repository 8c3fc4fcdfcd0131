/*
 * Turns an answer key and the lines students handed in into graded rows, and writes these as a CSV
 * gradebook and a PDF overview. run() goes the whole way: the key, then the submissions of the
 * result files in one list, then grade(), then the outputs, built in memory and handed to
 * GroupSave. A fault in the key or in reading a file ends the run with a message, while a bad
 * submission becomes a row with a note. A row's status tells which optionals hold a value: graded
 * has result and key, not in the key only a result, invalid neither.
 */
#include "gradebook.h"

#include "classoverview.h"
#include "csvtext.h"
#include "groupsave.h"
#include "language.h"
#include "lessonfigures.h"
#include "starcodeinput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>
#include <set>

namespace {

using ProgramLanguage::literal;

// Far more than a class hands in; a larger file is no list of results, and
// reading it whole would only hold the teacher up.
constexpr qint64 LargestInput = qint64(4) * 1024 * 1024;

QString named(const QString &path)
{
    return literal(QDir::toNativeSeparators(path));
}

// The file's lines without the byte order mark some spreadsheets write, and
// without the carriage returns of Windows line ends; empty lines left out,
// each with its number.
std::vector<std::pair<int, QString>> linesOf(const QByteArray &bytes)
{
    // Bytes that are not valid UTF-8 become replacement characters instead of ending the read, so
    // such a line is refused later where it is parsed, if the damage is in a code.
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    std::vector<std::pair<int, QString>> lines;
    int number = 0;
    for (QString line : text.split(QLatin1Char('\n'))) {
        ++number;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            lines.emplace_back(number, line);
    }
    return lines;
}

// Reads a whole file that is to be read, not a device or a pipe that might
// never end.
QString readFile(const QString &path, QByteArray &bytes)
{
    // The checks go from path to content: the file is opened only once it is known to be a regular
    // one, since opening a pipe could block. An empty return value means success, and bytes is set
    // only after these checks.
    const QFileInfo info(path);
    if (!info.exists())
        return Gradebook::tr("Die Datei „%1“ gibt es nicht.").arg(named(path));
    if (!info.isFile())
        return Gradebook::tr("„%1“ ist keine gewöhnliche Datei.").arg(named(path));
    if (info.size() > LargestInput)
        return Gradebook::tr("Die Datei „%1“ ist zu groß für eine Liste von Ergebnissen.").arg(named(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Gradebook::tr("Die Datei „%1“ ließ sich nicht lesen. %2").arg(named(path), file.errorString());
    // One byte more than allowed is asked for: the size seen above may be out of date if the file
    // has grown since, and a result of 4194305 bytes shows that without reading on.
    bytes = file.read(LargestInput + 1);
    if (bytes.size() > LargestInput)
        return Gradebook::tr("Die Datei „%1“ ist zu groß für eine Liste von Ergebnissen.").arg(named(path));
    return {};
}

// A field as typed, without the spaces around it.
QString cell(const QString &field)
{
    return field.trimmed();
}

// Accepts one to six ASCII digits and nothing else: "5800" gives 5800, while "5800.0", "5.800",
// "-5800" and "" give nothing. Six digits at most also keep toInt() from overflowing.
std::optional<int> wholeKelvin(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,6}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

// The sentence for a result code that did not parse. The code is quoted as handed in, and star is
// expected in the key's spelling; only the last message uses it.
QString faultText(ParsedResultCode::Fault fault, const QString &code, const QString &star)
{
    switch (fault) {
    case ParsedResultCode::Fault::None:
    case ParsedResultCode::Fault::Empty:
        return Gradebook::tr("Es fehlt der Ergebnis-Code.");
    case ParsedResultCode::Fault::UnknownCharacter:
        return Gradebook::tr("Der Ergebnis-Code „%1“ enthält ein Zeichen, das in Codes nicht vorkommt.")
            .arg(literal(code));
    case ParsedResultCode::Fault::WrongLength:
        return Gradebook::tr("Der Ergebnis-Code „%1“ hat nicht %2 Zeichen.").arg(literal(code)).arg(ResultCode::Length);
    // A failed check and a code for another star share the sentence after the switch, which names
    // both possibilities.
    case ParsedResultCode::Fault::FailedCheck:
    case ParsedResultCode::Fault::NotForThisStar:
        break;
    }
    return Gradebook::tr("Der Ergebnis-Code „%1“ gehört nicht zu Stern %2: vertippt, verändert oder von einem "
                         "anderen Stern.")
        .arg(literal(code), star);
}

// Makes names comparable, not presentable: "Muster,  Anna " and "muster, anna" become one. Rows
// keep the name as typed.
QString normalName(const QString &name)
{
    return name.simplified().toCaseFolded();
}

// Looks at the second field only, after trimming and case folding, so "Name; Stern ;Code" is a
// heading. The set must hold its words case-folded, or they would not be found.
bool isHeading(const QStringList &fields)
{
    if (fields.size() < 2)
        return false;
    static const std::set<QString> headings{QStringLiteral("stern"), QStringLiteral("sterncode"),
                                            QStringLiteral("star"), QStringLiteral("star code"),
                                            QStringLiteral("code")};
    return headings.count(cell(fields[1]).toCaseFolded()) > 0;
}

} // namespace

QString Gradebook::readKey(const QString &path, Key &key)
{
    QByteArray bytes;
    if (QString why = readFile(path, bytes); !why.isEmpty())
        return why;
    return readKey(bytes, path, key);
}

// Adds to key without clearing it, so stars already there take part in the duplicate check and in
// the test for an empty key. On a fault, the stars of the lines before it remain in key; the
// caller must go by the returned text.
QString Gradebook::readKey(const QByteArray &bytes, const QString &path, Key &key)
{
    const auto lines = linesOf(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto &[number, line] = lines[i];
        const QStringList fields = CsvText::split(line);
        // Number and line are captured by copies under their own names, because C++17 does not let
        // a lambda capture structured bindings directly.
        const auto fault = [&, number = number, line = line](const QString &why) {
            return tr("Der Schlüssel „%1“, Zeile %2 („%3“): %4").arg(named(path)).arg(number).arg(literal(line), why);
        };
        // Parsed before the star but reported after it: a line with both wrong is refused for its
        // star code.
        const std::optional<int> temperature = fields.size() >= 2 ? wholeKelvin(cell(fields[1])) : std::nullopt;
        // The heading: a text without a digit where the temperature stands.
        static const QRegularExpression digit(QStringLiteral("[0-9]"));
        // Only the first line that is not empty can be a heading. "T (K)" in the second field is
        // skipped; "5800 K" holds a digit, so the line is read as a star and refused for its
        // temperature.
        if (i == 0 && fields.size() >= 2 && !cell(fields[1]).isEmpty() && !cell(fields[1]).contains(digit))
            continue;
        // value() gives an empty string for a field the line does not have, so short lines need no
        // check of their own here or below.
        const StarCodeInput::Result star = StarCodeInput::parse(cell(fields.value(0)));
        if (!star.code)
            return fault(star.refusal);
        if (!temperature)
            return fault(tr("Es fehlt die Temperatur in ganzen Kelvin."));
        KeyStar entry;
        entry.temperature = *temperature;
        entry.className = cell(fields.value(2));
        entry.date = cell(fields.value(3));
        // A missing or unreadable page number becomes 0 and is no fault; class and date may be
        // empty too.
        entry.page = cell(fields.value(4)).toInt();
        const QString code = QString::fromStdString(star.code->text());
        // A star listed twice is accepted if its temperature agrees. emplace() then leaves the
        // first entry as it is, so its class, date and page are the ones kept.
        const auto found = key.find(code);
        if (found != key.end() && found->second.temperature != entry.temperature)
            return fault(tr("Stern %1 steht schon mit einer anderen Temperatur im Schlüssel.").arg(code));
        key.emplace(code, entry);
    }
    if (key.empty())
        return tr("Im Schlüssel „%1“ steht kein Stern.").arg(named(path));
    return {};
}

// Appends, so that several files can be gathered into one list. When the file cannot be read,
// submissions is left as it was.
QString Gradebook::readSubmissions(const QString &path, std::vector<Submission> &submissions)
{
    QByteArray bytes;
    if (QString why = readFile(path, bytes); !why.isEmpty())
        return why;
    readSubmissions(bytes, path, submissions);
    return {};
}

// Cannot fail: lines are only split here, and grade() judges their fields, so a malformed line
// still reaches the teacher as a row.
void Gradebook::readSubmissions(const QByteArray &bytes, const QString &path, std::vector<Submission> &submissions)
{
    const QString file = QFileInfo(path).fileName();
    const auto lines = linesOf(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QStringList fields = CsvText::split(lines[i].second);
        if (i == 0 && isHeading(fields))
            continue;
        // The source holds the bare file name and the line's number in the file, for example
        // "klasse.csv:7"; files of the same name in different folders look alike here.
        submissions.push_back({fields, QStringLiteral("%1:%2").arg(file).arg(lines[i].first)});
    }
}

// Judges each submission alone first, then compares it with earlier rows of the same name. Rows
// stay in the order handed in, and there may be fewer than submissions, since exact repeats are
// folded into the first.
std::vector<Gradebook::Row> Gradebook::grade(const Key &key, const std::vector<Submission> &submissions)
{
    // Rows are remembered by index, not by pointer, because push_back() may move them.
    std::vector<Row> rows;
    // The same result under the same name, handed in twice: one row.
    std::map<QString, std::size_t> firstOfName;
    for (const Submission &submission : submissions) {
        Row row;
        row.source = submission.source;
        row.name = cell(submission.fields.value(0));
        row.star = cell(submission.fields.value(1));
        const QString code = cell(submission.fields.value(2));
        // Status starts as Invalid, so the branches that refuse a line need only set a note. Name
        // and star are already filled in, as far as the line has them, to let the teacher
        // recognise it.
        if (submission.fields.size() != 3) {
            row.note = tr("Die Zeile hat %1 Felder statt drei: Name, Sterncode, Ergebnis-Code.")
                           .arg(submission.fields.size());
        } else if (const StarCodeInput::Result star = StarCodeInput::parse(row.star); !star.code) {
            row.note = star.refusal;
        } else {
            // From here on the star has the spelling the key's map is ordered by; the lookup below
            // and the comparison of repeats both rely on it.
            row.star = QString::fromStdString(star.code->text());
            const ParsedResultCode parsed = ResultCode::parse(code.toStdString(), *star.code);
            const auto found = key.find(row.star);
            // The code is tested before the key: a result that fails its own check is invalid even
            // if its star is missing from the key, too.
            if (!parsed.result) {
                row.note = faultText(parsed.fault, code, row.star);
            } else if (found == key.end()) {
                row.status = Status::NotInKey;
                row.result = parsed.result;
            } else {
                row.status = Status::Graded;
                row.result = parsed.result;
                row.key = found->second.temperature;
                // The verdict the student saw, against the key's star: they
                // differ only where the key is another class's, or the code
                // was made by other means than the answer check.
                LessonFigures figures = LessonFigures::of(star.code->star());
                // The limits come from the star itself, and only the temperature is replaced by
                // the key's. A differing verdict just adds a note: the row stays graded, and the
                // verdict in the code is the one counted.
                figures.key = *row.key;
                if (AnswerCheck::judge(row.result->temperature, row.result->uncertainty, figures)
                    != row.result->verdict)
                    row.note = tr("Das Urteil im Code passt nicht zum Schlüssel.");
            }
        }

        // Rows without a name are never compared with each other, so two anonymous results both
        // stand.
        const QString name = normalName(row.name);
        if (!name.isEmpty()) {
            const auto earlier = firstOfName.find(name);
            if (earlier != firstOfName.end()) {
                Row &first = rows[earlier->second];
                // Two invalid rows also match if their stars are equal, since neither holds a
                // result. Only the name's first row is compared: with results A, B, B the second B
                // is not folded into the first but becomes a conflicting row of its own.
                if (first.star == row.star && first.result == row.result && first.status == row.status) {
                    first.note = (first.note.isEmpty() ? QString() : first.note + QLatin1Char(' '))
                        + tr("Auch in %1 abgegeben.").arg(row.source);
                    continue;
                }
                const QString conflict = tr("Unter diesem Namen steht mehr als ein Ergebnis; keines wird gezählt.");
                // Marks the earlier rows of this name, skipping those already marked, so that a
                // third differing result does not add the same sentence to them again.
                for (Row &other : rows) {
                    if (normalName(other.name) == name && !other.conflicting) {
                        other.conflicting = true;
                        other.note = (other.note.isEmpty() ? QString() : other.note + QLatin1Char(' ')) + conflict;
                    }
                }
                row.conflicting = true;
                row.note = (row.note.isEmpty() ? QString() : row.note + QLatin1Char(' ')) + conflict;
            } else {
                // The index this row gets from the push_back() below; nothing may be added to rows
                // in between.
                firstOfName.emplace(name, rows.size());
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// The counts may overlap: a conflict is counted whatever the status. One graded and one invalid
// row under the same name give conflicting 2, invalid 1 and counted 0.
Gradebook::Summary Gradebook::summarize(const std::vector<Row> &rows)
{
    Summary summary;
    summary.rows = int(rows.size());
    for (const Row &row : rows) {
        if (row.conflicting)
            ++summary.conflicting;
        if (row.status == Status::Invalid)
            ++summary.invalid;
        else if (row.status == Status::NotInKey)
            ++summary.notInKey;
        else if (!row.conflicting) {
            ++summary.counted;
            // The result may be read without a test because only graded rows get here.
            if (row.result->verdict == AnswerCheck::Verdict::Consistent)
                ++summary.consistent;
        }
    }
    return summary;
}

// Goes by the status first: invalid rows hold no result, and a verdict on a star outside the key
// would have nothing to stand on.
QString Gradebook::verdictText(const Row &row)
{
    if (row.status == Status::Invalid)
        return tr("ungültig");
    if (row.status == Status::NotInKey)
        return tr("nicht im Schlüssel");
    switch (row.result->verdict) {
    case AnswerCheck::Verdict::TooPrecise:
        return tr("ΔT zu klein");
    case AnswerCheck::Verdict::TooVague:
        return tr("ΔT zu groß");
    case AnswerCheck::Verdict::Consistent:
        return tr("verträglich");
    case AnswerCheck::Verdict::Close:
        return tr("knapp daneben");
    case AnswerCheck::Verdict::MaximaCompared:
        return tr("Maxima verglichen");
    case AnswerCheck::Verdict::HeightNotRefitted:
        return tr("Höhe nicht angepasst");
    case AnswerCheck::Verdict::Inconsistent:
        break;
    }
    return tr("nicht verträglich");
}

// The plural follows the counted rows, not all rows. With 12 consistent of 25 counted and 2
// invalid, the text names 12 of 25 and then the 2 apart; kinds with a count of zero are left out.
QString Gradebook::summaryText(const Summary &summary)
{
    QString text = tr("%1 von %n Ergebnissen verträglich", nullptr, summary.counted).arg(summary.consistent);
    QStringList apart;
    if (summary.invalid > 0)
        apart << tr("%n ungültig", nullptr, summary.invalid);
    if (summary.notInKey > 0)
        apart << tr("%n nicht im Schlüssel", nullptr, summary.notInKey);
    if (summary.conflicting > 0)
        apart << tr("%n mehrfach unter einem Namen", nullptr, summary.conflicting);
    if (!apart.isEmpty())
        text += tr(", nicht gezählt: %1").arg(apart.join(QStringLiteral(", ")));
    return text + QLatin1Char('.');
}

QByteArray Gradebook::csv(const std::vector<Row> &rows)
{
    // Braces, because with parentheses this line would declare a function.
    CsvText csv{QLocale()};
    csv.text(tr("Name"))
        .text(tr("Stern"))
        .text(tr("T (K)"))
        .text(tr("ΔT (K)"))
        .text(tr("Schlüssel (K)"))
        .text(tr("Urteil"))
        .text(tr("Prüfungen"))
        .text(tr("Hinweis"))
        .text(tr("Quelle"))
        .endLine();
    for (const Row &row : rows) {
        csv.text(row.name).text(row.star);
        // Missing values still write their empty fields, two here and one each below, so that
        // every line keeps the heading's nine columns.
        if (row.result)
            csv.number(row.result->temperature).number(row.result->uncertainty);
        else
            csv.empty().empty();
        if (row.key)
            csv.number(*row.key);
        else
            csv.empty();
        csv.text(verdictText(row));
        if (row.result)
            csv.number(row.result->checks);
        else
            csv.empty();
        csv.text(row.note).text(row.source).endLine();
    }
    return csv.bytes();
}

// Nothing is written until all input is read and graded and both outputs exist in memory, so a
// failure up to there leaves the disk untouched.
QString Gradebook::run(const Request &request)
{
    Key key;
    if (QString why = readKey(request.keyFile, key); !why.isEmpty())
        return why;
    std::vector<Submission> submissions;
    for (const QString &file : request.resultFiles) {
        if (QString why = readSubmissions(file, submissions); !why.isEmpty())
            return why;
    }
    const std::vector<Row> rows = grade(key, submissions);

    // Each file as every file is written, both in full before either takes
    // its place, the gradebook first: a teacher's record is the one to keep.
    const auto failed = [](const QString &path, const QString &why) {
        return tr("„%1“ konnte nicht gespeichert werden. %2").arg(named(path), why);
    };
    struct Output
    {
        QString path;
        QByteArray bytes;
    };
    // The order matters beyond this list: an output's index here is its file number in GroupSave,
    // for write() as well as for the outcome of a failure.
    std::vector<Output> outputs;
    if (!request.gradebookFile.isEmpty())
        outputs.push_back({request.gradebookFile, csv(rows)});
    if (!request.overviewFile.isEmpty()) {
        // Made before GroupSave starts, so an overview that fails also keeps the gradebook from
        // being saved.
        QByteArray overview = ClassOverview::pdf(rows, key);
        if (overview.isEmpty())
            return failed(request.overviewFile, tr("Die Übersicht ließ sich nicht erzeugen."));
        outputs.push_back({request.overviewFile, std::move(overview)});
    }
    // One group: the two files are never one file by two names, and they
    // take their places together or not at all.
    QStringList paths;
    for (const Output &output : outputs)
        paths << output.path;
    // Its destructor removes temporary files that have not taken their places, so the early
    // returns below need no cleanup.
    GroupSave files(paths);
    const auto outcomeFailed = [&](const GroupSave::Outcome &outcome) {
        QString message = failed(outputs[std::size_t(outcome.file)].path, outcome.why);
        // Set when a failed commit could not put every earlier file back; it tells which files are
        // new and which are old.
        if (!outcome.mixed.isEmpty())
            message += QLatin1Char(' ') + outcome.mixed;
        return message;
    };
    // Must come before write(): it follows links to the real targets and notes which files are
    // being replaced, which write() and commit() use.
    if (const GroupSave::Outcome outcome = files.check(); outcome.failed())
        return outcomeFailed(outcome);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        if (const GroupSave::Outcome outcome = files.write(int(i), outputs[i].bytes); outcome.failed())
            return outcomeFailed(outcome);
    }
    // Only now do the temporary files take their places, after each has been written in full and
    // synced.
    if (const GroupSave::Outcome outcome = files.commit(); outcome.failed())
        return outcomeFailed(outcome);
    return {};
}
