#pragma once

#include <QImage>
#include <QWidget>

// Shows a picture 1:1 from its top-left corner, neither stretched nor centred.
// Without a picture it paints nothing and its parent shows through.
class TImage : public QWidget
{
    Q_OBJECT

public:
    explicit TImage(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void coverWhenOpaque();

    QImage m_picture;
    bool m_opaque = false;
};
