/*
 * Turns typed text into a star code or into one sentence explaining the refusal. StarCode::parse()
 * does the judging; its fault only selects the wording here, so a success returns early with an
 * empty refusal.
 */
#include "starcodeinput.h"

#include "characternames.h"
#include "language.h"

#include <QCoreApplication>

namespace StarCodeInput {

Result parse(const QString &typed)
{
    const ParsedStarCode parsed = StarCode::parse(typed.toStdString());
    if (parsed.code)
        return {parsed.code, {}};
    const QString shown = ProgramLanguage::literal(typed);
    QString why;
    switch (parsed.fault) {
    // None shares the sentence for Empty, so a result without a code still carries a reason.
    case ParsedStarCode::Fault::None:
    case ParsedStarCode::Fault::Empty:
        why = QCoreApplication::translate("StarCodeInput", "„%1“ ist kein Sterncode: Es steht kein Zeichen darin.")
                  .arg(shown);
        break;
    case ParsedStarCode::Fault::UnknownCharacter:
        // Both values go into one arg() call, which fills the placeholders in a single pass: typed
        // text that holds "%2" stays as typed, where chained calls would replace it.
        why = QCoreApplication::translate("StarCodeInput",
                                          "„%1“ ist kein Sterncode: Das Zeichen %2 kommt darin nicht vor, nur die "
                                          "Ziffern 2 bis 9 und die Buchstaben außer I, L und O.")
                  .arg(shown, CharacterNames::shown(QString::fromStdString(parsed.character).toUcs4().value(0)));
        break;
    case ParsedStarCode::Fault::WrongLength:
        why = QCoreApplication::translate("StarCodeInput", "„%1“ ist kein Sterncode: Er hat %n Zeichen statt %2.",
                                          nullptr, int(parsed.length))
                  .arg(shown, QString::number(StarCode::Length));
        break;
    case ParsedStarCode::Fault::FailedCheck:
        why = QCoreApplication::translate("StarCodeInput",
                                          "„%1“ ist kein Sterncode: Die Prüfung stimmt nicht; ein Zeichen ist "
                                          "vertippt, oder zwei sind vertauscht.")
                  .arg(shown);
        break;
    }
    return {std::nullopt, why};
}

} // namespace StarCodeInput
