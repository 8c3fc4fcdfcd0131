#pragma once

#include "chartmodel.h"
#include "chartwindow.h"

#include <QObject>
#include <QString>
#include <QTimer>

// The fit of the curve, spoken after every change of it: once the keys that
// switched it on, moved a bar or applied a typed temperature have rested for
// RestMs, screen readers hear "25 000 K, Zoom 281. Anpassung 140–190 nm: …"
// with what to do about it, as a notification; the focus stays where it is.
// speak() says it at once, for the key that asks for it again.
class SpokenFit : public QObject
{
    Q_OBJECT

public:
    static constexpr int RestMs = 600;

    SpokenFit(const ChartWindow &window, QObject *parent);

    // The words for the curve the chart shows now.
    QString text() const;
    void speak();
    // Speaks after the keys have rested, as after a change of the curve.
    void speakSoon();
    // What was spoken last.
    const QString &spoken() const { return m_spoken; }

private:
    void chartChanged(ChartModel::Aspects what);

    ChartWindow m_window;
    QTimer m_rest;
    QString m_spoken;
};
