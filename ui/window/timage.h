#pragma once

#include <QImage>
#include <QWidget>

// Shows a picture 1:1 from its top-left corner, neither stretched nor centred.
// Without a picture it paints nothing and its parent shows through.
//
// A picture may come with a version at twice its size for screens of more
// than one device pixel per logical pixel; the widget then shows that one in
// the same logical place, so lines and lettering stay sharp instead of being
// enlarged.
class TImage : public QWidget
{
    Q_OBJECT

public:
    explicit TImage(QWidget *parent = nullptr);

    // doubled: the same picture at twice the width and height, or none.
    void setPicture(const QImage &picture, const QImage &doubled = QImage());
    // The same with the doubled picture in a file, read only when a screen
    // first needs it: on a screen of one device pixel per logical pixel it
    // would take four times the memory of the picture for nothing. It must be
    // as opaque as the picture.
    void setPicture(const QImage &picture, const QString &doubledFile);
    const QImage &picture() const { return m_picture; }
    const QImage &doubledPicture() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void coverWhenOpaque();

    QImage m_picture;
    mutable QImage m_doubled;      // device pixel ratio 2
    mutable QString m_doubledFile; // where m_doubled is read from, until it is read
    QImage m_shown;                // the one of the two painted, in the window's format
    bool m_opaque = false;
};
