#pragma once

#include "chartmodel.h"
#include "chartpainting.h"
#include "chartwindow.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class ChartOverlay;
class ChartReadOut;
class ChartSounds;
class QAction;
class QKeySequence;
class QMenu;
class SpokenFit;

// The tools on the chart: the wavelength read-out at the pointer, the Wien and
// Lyman marks, the residual strip, and up to three frozen comparison curves,
// with the chart's
// context menu that switches them. They paint into their own overlay between
// the chart picture and the live curve, so the live curve and everything the
// window does without them stay as they are.
class ChartTools : public QObject
{
    Q_OBJECT

public:
    explicit ChartTools(const ChartWindow &window);
    ~ChartTools() override;

    const ChartWindow &window() const { return m_window; }

    QMenu *menu() const { return m_menu; }
    // The menu's entry of that object name ("wien", "pin", "copy", ...), or
    // none.
    QAction *menuEntry(QStringView name) const;
    // Adds a group of entries to the chart's menu, below a separator, with
    // their shortcuts active anywhere in the window.
    void addMenuSection(const QList<QAction *> &actions);

    QAction *readOutAction() const { return m_readOut; }
    QAction *wienAction() const { return m_wien; }
    QAction *lymanAction() const { return m_lyman; }
    QAction *residualsAction() const { return m_residuals; }
    QAction *pinAction() const { return m_pin; }
    QAction *unpinAction() const { return m_unpin; }

    ChartOverlay *overlay() const { return m_overlay; }
    // The read-out by the keyboard, while the chart has the focus.
    ChartReadOut *keyboardReadOut() const { return m_keyboardReadOut; }
    // The chart as sound, on its keys while it has the focus.
    ChartSounds *sounds() const { return m_sounds; }
    const std::vector<PinnedCurve> &pinnedCurves() const { return m_model->pins(); }
    // The fit, spoken after each change of the curve and by its key (F5).
    SpokenFit *spokenFit() const { return m_spokenFit; }
    QAction *speakFitAction() const { return m_speakFit; }

    // Opens the chart's menu at a point of the screen.
    void showMenu(QPoint globalPosition);

    // What the chart shows, in words, for a screen reader: first what
    // changes, the curve with its fit to the data, the comparison curves and
    // the marks that are on, then the spectrum.
    QString description() const;
    // A comparison curve in words: "25 000 K bei Zoom 281".
    static QString pinText(const PinnedCurve &pin);

    // Has screen readers speak what an action did, from the control that has
    // the focus.
    void say(const QString &text) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool chartEvent(QEvent *event);
    // name: the entry's object name, by which code and tests find it.
    QAction *addToggle(const char *name, const QString &text, const QKeySequence &shortcut);
    void chartChanged(ChartModel::Aspects what);
    void readOutToggled(bool on);
    void openMenuFromKeyboard();
    void describe();
    void toolSwitched(const QAction *tool);
    void pinned(std::optional<PinnedCurve> replaced);
    // The words for the shape of the star's spectrum, for a new star.
    void describeShape();

    ChartWindow m_window;
    ChartModel *m_model;
    ChartOverlay *m_overlay;
    ChartReadOut *m_keyboardReadOut;
    SpokenFit *m_spokenFit;
    ChartSounds *m_sounds;
    QMenu *m_menu;
    QAction *m_readOut;
    QAction *m_wien;
    QAction *m_lyman;
    QAction *m_residuals;
    QAction *m_pin;
    QAction *m_unpin;
    QAction *m_speakFit;
    // A practice star's shape in words; Tavelin's are written out.
    QString m_shape;
};
