#include "charttools.h"

#include "chartoverlay.h"
#include "chartreadout.h"
#include "chartsounds.h"
#include "controlaccessibility.h"
#include "fitstatement.h"
#include "handlerguard.h"
#include "spokenfit.h"
#include "starpicture.h"
#include "tpaintbox.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <iterator>

namespace {

// The keys a line edit edits with, as the platform binds them. Before a
// shortcut takes a key, Qt asks the focused editor (ShortcutOverride), and a
// line edit claims most of these; but QLineEdit of Qt 6.4.2 does not claim
// deleting a word (Ctrl+Backspace, Ctrl+Del), which its key handling acts
// on, so a shortcut on those keys would take them from it.
bool isEditingKey(const QKeyEvent *key)
{
    static constexpr QKeySequence::StandardKey Editing[] = {
        QKeySequence::Undo,
        QKeySequence::Redo,
        QKeySequence::SelectAll,
        QKeySequence::Copy,
        QKeySequence::Cut,
        QKeySequence::Paste,
        QKeySequence::Delete,
        QKeySequence::Backspace,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine,
        QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine,
        QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,
    };
    return std::any_of(std::begin(Editing), std::end(Editing),
                       [key](QKeySequence::StandardKey editing) { return key->matches(editing); });
}

} // namespace

ChartTools::ChartTools(const ChartWindow &window)
    : QObject(window.window)
    , m_window(window)
    , m_model(window.model)
    , m_overlay(new ChartOverlay(window.model, window.chart, this))
    // Gone with the tools, which the window deletes first: the chart still
    // has events while the rest of the window is already taken down.
    , m_keyboardReadOut(new ChartReadOut(window.model, window.chart, m_overlay, this))
    , m_spokenFit(new SpokenFit(window, this))
    , m_sounds(nullptr)
    , m_menu(new QMenu(window.window))
{
    // A context menu shows no title, but a screen reader names the menu it
    // enters by this: "Diagramm menu" rather than only its first entry.
    m_menu->setAccessibleName(tr("Diagramm"));
    ControlAccessibility::announceOpening(m_menu);

    // Each named as the layer it switches (ChartLayers).
    m_readOut = addToggle("guide", tr("Wellenlänge am Mauszeiger"), QKeySequence(Qt::CTRL | Qt::Key_1));
    m_wien = addToggle("wien", tr("Wien-Maximum markieren"), QKeySequence(Qt::CTRL | Qt::Key_2));
    m_lyman = addToggle("lyman", tr("Lyman-Linien markieren"), QKeySequence(Qt::CTRL | Qt::Key_3));
    m_residuals = addToggle("residuals", tr("Abweichung zeigen"), QKeySequence(Qt::CTRL | Qt::Key_4));
    m_menu->addSeparator();
    m_pin = new QAction(tr("Kurve festhalten"), this);
    m_pin->setObjectName(QStringLiteral("pin"));
    m_pin->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    m_unpin = new QAction(tr("Festgehaltene Kurven entfernen"), this);
    m_unpin->setObjectName(QStringLiteral("unpin"));
    m_unpin->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    m_unpin->setEnabled(false);
    for (QAction *action : {m_pin, m_unpin}) {
        m_menu->addAction(action);
        window.window->addAction(action);
    }
    m_sounds = new ChartSounds(window.model, window.chart, m_keyboardReadOut, this);
    m_menu->addSeparator();
    m_menu->addActions({m_sounds->fitAction(), m_sounds->spectrumAction()});

    // Not in the menu: the keys that open it wherever the focus is.
    auto *openMenu = new QAction(this);
    openMenu->setShortcuts({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    window.window->addAction(openMenu);
    // Nor this one: the fit spoken again, wherever the focus is.
    m_speakFit = new QAction(this);
    m_speakFit->setShortcut(QKeySequence(Qt::Key_F5));
    window.window->addAction(m_speakFit);

    bindHandler(m_readOut, &QAction::toggled, this, [this] { readOutToggled(m_readOut->isChecked()); });
    bindHandler(m_wien, &QAction::toggled, this, [this] { m_model->setWienMark(m_wien->isChecked()); });
    bindHandler(m_residuals, &QAction::toggled, this, [this] { m_model->setResiduals(m_residuals->isChecked()); });
    bindHandler(m_lyman, &QAction::toggled, this, [this] { m_model->setLymanMarks(m_lyman->isChecked()); });
    // A tool switched by hand is said; one that follows the model is not.
    for (QAction *tool : {m_readOut, m_wien, m_lyman, m_residuals})
        bindHandler(tool, &QAction::triggered, this, [this, tool] { toolSwitched(tool); });
    bindHandler(m_pin, &QAction::triggered, this, [this] {
        std::optional<PinnedCurve> replaced;
        if (m_model->pins().size() == CurveMapping::MaximumPins)
            replaced = m_model->pins().front();
        if (m_model->pinCurve())
            pinned(replaced);
    });
    bindHandler(m_unpin, &QAction::triggered, this, [this] {
        m_model->unpinCurves();
        say(tr("Festgehaltene Kurven entfernt."));
    });
    bindHandler(openMenu, &QAction::triggered, this, [this] { openMenuFromKeyboard(); });
    bindHandler(m_speakFit, &QAction::triggered, m_spokenFit, &SpokenFit::speak);
    connect(m_model, &ChartModel::changed, this,
            [this](ChartModel::Aspects what) { runHandler([&] { chartChanged(what); }); });

    // The drawing surface lies on top of the whole chart, title included.
    window.chart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(window.chart, &QWidget::customContextMenuRequested, this,
            [this](QPoint position) { showMenu(m_window.chart->mapToGlobal(position)); });
    // The one filter on the chart: chartEvent() hands each event on to the
    // tools in their order.
    window.chart->installEventFilter(this);
    window.temperatureBox->installEventFilter(this);
    // The chart's accessible interface asks for the description when a
    // screen reader does.
    ControlAccessibility::setDescription(window.chart, [this] { return description(); });
    chartChanged(ChartModel::Star | ChartModel::Curve | ChartModel::CurveShown | ChartModel::Marks | ChartModel::Pins
                 | ChartModel::Residuals);
}

ChartTools::~ChartTools()
{
    ControlAccessibility::setDescription(m_window.chart, nullptr);
}

// The entries' keys work wherever the focus is, but a focused editor keeps
// the keys it uses (Ctrl+Z, Ctrl+A, Ctrl+E on Linux desktops): Qt asks it
// first with a ShortcutOverride, and eventFilter() only adds to its answer.
QAction *ChartTools::addToggle(const char *name, const QString &text, const QKeySequence &shortcut)
{
    auto *action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(true);
    action->setShortcut(shortcut);
    m_menu->addAction(action);
    m_window.window->addAction(action);
    return action;
}

QAction *ChartTools::menuEntry(QStringView name) const
{
    const QList<QAction *> entries = m_menu->actions();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [name](const QAction *entry) { return entry->objectName() == name; });
    return found == entries.end() ? nullptr : *found;
}

void ChartTools::addMenuSection(const QList<QAction *> &actions)
{
    m_menu->addSeparator();
    m_menu->addActions(actions);
    m_window.window->addActions(actions);
}

void ChartTools::showMenu(QPoint globalPosition)
{
    m_menu->popup(globalPosition);
}

// The menu's entries follow the model, whoever changed it.
void ChartTools::chartChanged(ChartModel::Aspects what)
{
    if (what & ChartModel::Marks) {
        m_wien->setChecked(m_model->wienMark());
        m_lyman->setChecked(m_model->lymanMarks());
    }
    if (what & ChartModel::Residuals)
        m_residuals->setChecked(m_model->residuals());
    if (what & ChartModel::CurveShown)
        m_pin->setEnabled(m_model->curveOn());
    if (what & ChartModel::Pins)
        m_unpin->setEnabled(!m_model->pins().empty());
    if (what & ChartModel::Star)
        describeShape();
    // The guide moves with the pointer; the description does not mention it.
    if (what != ChartModel::Guide)
        describe();
}

QString ChartTools::description() const
{
    // What changes first: a screen reader reads the description from its
    // start, and a key pressed meanwhile cuts it off.
    QStringList sentences;
    const ChartSettings settings = m_model->settings();
    if (m_model->curveOn()) {
        const double maximum = ChartPainting::wienWavelength(settings.kelvin);
        const int place = ChartPainting::wienPlace(settings.kelvin);
        QString where = place < 0          ? tr(" (links außerhalb des Diagramms)")
            : place == CurveMapping::Width ? tr(" (rechts außerhalb des Diagramms)")
                                           : QString();
        sentences << tr("Planck-Kurve %1, Maximum bei %2%3, Zoom %4.")
                         .arg(ChartTexts::kelvin(settings.kelvin), ChartTexts::nanometres(maximum), where)
                         .arg(settings.zoom);
        const std::optional<FitMeasure> measure
            = FitMeasure::of(PlanckCurve(settings.temperature()), settings.zoom, m_model->star().spectrum());
        sentences << FitStatement::text(measure);
        const QString advice = FitStatement::advice(measure);
        if (!advice.isEmpty())
            sentences << advice;
    } else {
        sentences << tr("Keine Planck-Kurve.");
    }
    if (!m_model->pins().empty()) {
        QStringList curves;
        for (const PinnedCurve &pin : m_model->pins())
            curves << pinText(pin);
        sentences << tr("Festgehaltene Kurven: %1.").arg(curves.join(QStringLiteral(", ")));
    }
    if (m_model->wienMarkShown())
        sentences << tr("Das Wien-Maximum ist markiert.");
    if (m_model->lymanMarks())
        sentences << tr("Die Lyman-Linien sind markiert.");
    if (m_model->residualsShown())
        sentences << tr("Die Abweichung von den Daten ist eingeblendet.");
    sentences << tr("Das UV-Spektrum von %1 über Wellenlängen von 89 bis 190 nm, in zwei Stücken: von 93 bis 110 nm "
                    "und von 115 nm bis über den rechten Rand; dazwischen fehlen Daten.")
                     .arg(StarPicture::starName(m_model->star().code()))
              << tr("Tiefe Täler an den Lyman-Linien bei 97,3, 102,6 und 121,6 nm reichen fast bis zur Achse.")
              << (m_model->star().isTavelin()
                      ? tr("Das kurze Stück steigt bis 110 nm steil an; das lange steigt nach dem Tal bei 121,6 nm "
                           "bis etwa 133 nm und fällt dann langsam zum rechten Rand ab.")
                      : m_shape)
              << tr("Tasten: T spielt die Anpassung als Ton, S das Spektrum, Strg+Links und Strg+Rechts das "
                    "Spektrum neben der Ablesestelle, Plus und Minus das Tempo, Escape hält an; H nennt alle Tasten.");
    return sentences.join(QLatin1Char(' '));
}

QString ChartTools::pinText(const PinnedCurve &pin)
{
    // Pins of one temperature differ by their height.
    //: A comparison curve: its temperature and its zoom.
    return tr("%1 bei Zoom %2").arg(ChartTexts::kelvin(pin.settings.kelvin)).arg(pin.settings.zoom);
}

void ChartTools::say(const QString &text) const
{
    m_window.say(text);
}

void ChartTools::toolSwitched(const QAction *tool)
{
    //: A tool of the chart switched by its key or menu entry: its name, then on or off.
    say(tool->isChecked() ? tr("%1: ein").arg(tool->text()) : tr("%1: aus").arg(tool->text()));
}

void ChartTools::pinned(std::optional<PinnedCurve> replaced)
{
    QString text = tr("Kurve festgehalten: %1.").arg(pinText(m_model->pins().back()));
    if (replaced)
        text += QLatin1Char(' ') + tr("Sie ersetzt die älteste, %1.").arg(pinText(*replaced));
    say(text);
}

void ChartTools::describeShape()
{
    m_shape.clear();
    if (!m_model->star().isTavelin()) {
        // Where the long piece peaks is what differs from star to star: a hot
        // star's just behind the Lyman alpha trough, a cool one's beyond the
        // chart's right edge. Worked out once per star, not at every redraw.
        const double peak = m_model->star().spectrum().longPiece.modelMaximum(125.0, 190.0).wavelength;
        m_shape = peak >= 185.0 ? tr("Das kurze Stück steigt bis 110 nm an; das lange steigt nach dem Tal bei "
                                     "121,6 nm bis zum rechten Rand an.")
                                : tr("Das kurze Stück steigt bis 110 nm an; das lange steigt nach dem Tal bei "
                                     "121,6 nm bis etwa %1 nm und fällt dann zum rechten Rand ab.")
                                      .arg(qRound(peak));
    }
}

void ChartTools::describe()
{
    // The chart's accessible interface makes the description when it is asked
    // for; screen readers only hear that it changed.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent changed(m_window.chart, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void ChartTools::readOutToggled(bool on)
{
    TPaintBox *chart = m_window.chart;
    chart->setMouseTracking(on);
    const QPoint pointer = chart->mapFromGlobal(QCursor::pos());
    m_model->setGuide(on && chart->underMouse() && chart->rect().contains(pointer) ? std::optional(pointer)
                                                                                   : std::nullopt);
}

bool ChartTools::eventFilter(QObject *watched, QEvent *event)
{
    // The chart's keys never take one the temperature box edits with: what
    // it claims for itself stays its own, and these keys are claimed for it.
    if (watched == m_window.temperatureBox && event->type() == QEvent::ShortcutOverride
        && !m_window.temperatureBox->isReadOnly() && isEditingKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    if (watched == m_window.chart && chartEvent(event))
        return true;
    return QObject::eventFilter(watched, event);
}

// Every event of the chart passes the tools here, in this order: the read-out
// at the pointer, which takes none; the sounds, so that the first Escape stops
// a sound and the next one ends the keyboard's read-out; then that read-out.
// True where a tool took the event.
bool ChartTools::chartEvent(QEvent *event)
{
    if (m_readOut->isChecked()) {
        if (event->type() == QEvent::MouseMove) {
            const QPoint pointer = static_cast<QMouseEvent *>(event)->position().toPoint();
            if (m_window.chart->rect().contains(pointer))
                m_model->setGuide(pointer);
        } else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) {
            m_model->setGuide(std::nullopt);
        }
    }
    return m_sounds->chartEvent(event) || m_keyboardReadOut->chartEvent(event);
}

void ChartTools::openMenuFromKeyboard()
{
    QWidget *focus = QApplication::focusWidget();
    // The temperature box keeps its own editing menu, and on the information
    // screen the chart is out of sight: there the focused control's own menu
    // opens, as the key would open it without the chart's tools.
    if (focus && (focus == m_window.temperatureBox || m_window.informationScreen->isVisible())) {
        QPoint at = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        if (!focus->rect().contains(at))
            at = focus->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
        QApplication::sendEvent(focus, &event);
        return;
    }
    // Over the chart where it is in sight, else at the focused control.
    QWidget *chart = m_window.chart;
    const QRect seen = chart->visibleRegion().boundingRect();
    if (!seen.isEmpty())
        showMenu(chart->mapToGlobal(seen.center()));
    else if (focus)
        showMenu(focus->mapToGlobal(focus->rect().center()));
    else
        return;
    // Opened by a key, the menu has its first entry chosen, as a menu of a
    // menu bar has: the next key acts in it, and a screen reader hears that
    // a menu opened and on which entry.
    const QList<QAction *> entries = m_menu->actions();
    const auto first = std::find_if(entries.cbegin(), entries.cend(), [](const QAction *entry) {
        return entry->isEnabled() && entry->isVisible() && !entry->isSeparator();
    });
    if (first != entries.cend())
        m_menu->setActiveAction(*first);
}
