#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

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
    // The doubled picture made by makeDoubled when it is first needed, at the
    // first paint on a screen of a ratio above 1; it covers what the picture
    // covers.
    void setPicture(const QImage &picture, std::function<QImage()> makeDoubled);
    const QImage &picture() const { return m_picture; }
    const QImage &doubledPicture() const { return m_doubled; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void coverWhenOpaque();

    QImage m_picture;
    QImage m_doubled; // device pixel ratio 2
    std::function<QImage()> m_makeDoubled;
    QImage m_shown; // the one of the two painted, in the window's format
    bool m_opaque = false;
};
