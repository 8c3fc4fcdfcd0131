#include "infopage.h"

#include <QFontInfo>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

// The information page as the program lays it out: it has to fit the
// information screen's picture without scrolling, in the fonts it was set in.
class TestInfoPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void testPageFitsTheInformationScreenWithoutScrolling();
    void testPageIsSetInLiberationFonts();
    void testTitleIsCentredAndBold();
    void testPageCoversTheLesson_data();
    void testPageCoversTheLesson();
    void testRenderedPageIsBlackOnWhiteAndComplete();

private:
    QTextDocument m_document;
};

static const QString Title = QStringLiteral("Das UV-Spektrum von Tavelin und die Planck’sche Strahlungskurve");

void TestInfoPage::init()
{
    InfoPage::setUp(m_document);
    QVERIFY(!m_document.isEmpty());
}

void TestInfoPage::testPageFitsTheInformationScreenWithoutScrolling()
{
    QVERIFY2(m_document.size().height() <= InfoPage::Height, qPrintable(QString::number(m_document.size().height())));
    // No line wider than the page: nothing would scroll sideways either.
    QVERIFY2(m_document.idealWidth() <= InfoPage::Width, qPrintable(QString::number(m_document.idealWidth())));
}

void TestInfoPage::testPageIsSetInLiberationFonts()
{
    // Another font would break the lines elsewhere and could push the
    // footnotes off the page.
    const QTextBlock title = m_document.begin();
    QCOMPARE(QFontInfo(title.charFormat().font()).family(), QStringLiteral("Liberation Sans"));
    const QTextCursor body = m_document.find(QStringLiteral("Doppel"));
    QVERIFY(!body.isNull());
    QCOMPARE(QFontInfo(body.charFormat().font()).family(), QStringLiteral("Liberation Serif"));
}

void TestInfoPage::testTitleIsCentredAndBold()
{
    const QTextBlock title = m_document.begin();
    QCOMPARE(title.text(), Title);
    QCOMPARE(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(title.charFormat().font().bold());
}

void TestInfoPage::testPageCoversTheLesson_data()
{
    QTest::addColumn<QString>("phrase");

    QTest::newRow("honest about model spectra") << QStringLiteral("keine Messungen");
    QTest::newRow("temperature scroll bar") << QStringLiteral("Temperatur nach links oder rechts");
    QTest::newRow("zoom scroll bar") << QStringLiteral("y-Achsen-Zoom");
    QTest::newRow("Lyman alpha") << QStringLiteral("121,5 nm (Lyman-α)");
    QTest::newRow("Lyman beta") << QStringLiteral("102,5 nm (Lyman-β)");
    QTest::newRow("Lyman gamma") << QStringLiteral("97,2 nm (Lyman-γ)");
    QTest::newRow("Planck's paper") << QStringLiteral("Annalen der Physik 309 (1901) 553");
    QTest::newRow("Lyman's paper") << QStringLiteral("Astrophysical Journal 23 (1906) 181");
}

void TestInfoPage::testPageCoversTheLesson()
{
    QFETCH(QString, phrase);
    QVERIFY2(m_document.toPlainText().contains(phrase), qPrintable(phrase));
}

void TestInfoPage::testRenderedPageIsBlackOnWhiteAndComplete()
{
    const QImage page = InfoPage::render().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(page.size(), QSize(InfoPage::Width, InfoPage::Height));
    QVERIFY(page.allGray());

    int darkest = 255;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            darkest = std::min(darkest, qGray(page.pixel(x, y)));
    }
    QCOMPARE(darkest, 0);
    // The last rows stay blank: nothing is cut off at the bottom edge.
    for (int y = page.height() - 4; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            QVERIFY2(page.pixel(x, y) == qRgb(255, 255, 255), qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
    }
}

QTEST_MAIN(TestInfoPage)
#include "tst_infopage.moc"
