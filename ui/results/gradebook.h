#pragma once

#include "answercheck.h"
#include "resultcode.h"
#include "starcode.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

// Grading a class: the key of its worksheets, the results its students
// handed in (result files, or lines of "name;star code;result code" that a
// teacher typed or collected), and what follows, one row per student: the
// gradebook as CSV, and the class overview (ClassOverview). A result is
// graded only where its code holds for its star and the star is in the key;
// any other row says why, and nothing is guessed.
class Gradebook
{
    Q_DECLARE_TR_FUNCTIONS(Gradebook)

public:
    struct KeyStar
    {
        int temperature = 0; // K
        QString className;
        QString date;
        int page = 0;
    };
    // By the star's code as the key writes it ("K7QF-2MXT").
    using Key = std::map<QString, KeyStar>;

    // One line handed in, as read.
    struct Submission
    {
        QStringList fields;
        QString source; // "file:line"
    };

    enum class Status {
        Graded,
        Invalid,  // the line, its star code or its result code
        NotInKey, // a valid result for a star the key does not hold
    };

    struct Row
    {
        QString name;
        QString star; // as handed in, or the code as the key writes it
        Status status = Status::Invalid;
        std::optional<ResultCode::Result> result;
        std::optional<int> key;
        QString note; // why it is invalid, or what else a teacher should know
        QString source;
        // Handed in more than once under the same name with another result:
        // none of these rows counts.
        bool conflicting = false;
    };

    struct Summary
    {
        int rows = 0;
        int counted = 0; // graded, and not conflicting
        int consistent = 0;
        int invalid = 0;
        int notInKey = 0;
        int conflicting = 0;
    };

    // The key as Worksheet::key() writes it, or as a spreadsheet saves it
    // again; an empty string, else one line that names the file and the
    // fault.
    static QString readKey(const QString &path, Key &key);
    static QString readKey(const QByteArray &bytes, const QString &path, Key &key);
    // The lines of a result file or a list of them; the first line is taken
    // for a heading and left out where its second field names the column
    // ("Stern", "Sterncode", "Star", "Star code", "Code").
    static QString readSubmissions(const QString &path, std::vector<Submission> &submissions);
    static void readSubmissions(const QByteArray &bytes, const QString &path, std::vector<Submission> &submissions);

    static std::vector<Row> grade(const Key &key, const std::vector<Submission> &submissions);
    static Summary summarize(const std::vector<Row> &rows);

    // "verträglich", "ungültig", "nicht im Schlüssel", …
    static QString verdictText(const Row &row);
    // "12 von 25 Ergebnissen verträglich", with what was not counted.
    static QString summaryText(const Summary &summary);

    // The gradebook in the program's language (CsvText): a heading, then
    // one line per row.
    static QByteArray csv(const std::vector<Row> &rows);

    // What --grade asks for.
    struct Request
    {
        QString keyFile;
        QStringList resultFiles;
        QString gradebookFile; // empty for none
        QString overviewFile;  // empty for none
    };
    // Reads, grades and writes; both files are made in full before either
    // takes its place. An empty string, else one line naming the file and
    // the reason.
    static QString run(const Request &request);
};
