/*
 * Feeds models to a sensor panel and checks what its labels then show: texts, text format, the
 * hidden state of the ID pair and the panel's height. Tests that look at single cells first call
 * locateCells, which finds each label by a unique text and leaves the panel with an empty model.
 * They then call setData and read the labels through the saved pointers, so the panel must keep
 * the same labels from one model to the next. The language and font tests show the panel and
 * compare its minimum height with its layout's hint.
 */
#include "sensor_data_panel.h"

#include "test_main_widgets.h"

#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QTranslator>

namespace {

// The twenty value cells by field, found by showing a model whose every field holds its own name.
struct PanelCells
{
    // The labels belong to the panel, so these pointers hold only while it lives. A null pointer
    // means that no label showed the text looked for.
    QLabel* id = nullptr;
    QLabel* timestamp = nullptr;
    QLabel* temperature = nullptr;
    QLabel* pressure = nullptr;
    std::array<QLabel*, 3> acc{};
    std::array<QLabel*, 3> gyr{};
    std::array<QLabel*, 3> mag{};
    std::array<QLabel*, 3> euler{};
    std::array<QLabel*, 4> quat{};
    // The title is no value cell, so all() leaves it out and tests check it by itself.
    QLabel* idTitle = nullptr;

    // Gives 4 single cells, 4 groups of 3 and 4 quaternion cells, 20 in all. The quaternion is
    // added apart because an array of four has another type than the arrays in the loop's list.
    QList<QLabel*> all() const
    {
        QList<QLabel*> cells{id, timestamp, temperature, pressure};
        for (const auto* group : {&acc, &gyr, &mag, &euler})
            cells += QList<QLabel*>(group->begin(), group->end());
        cells += QList<QLabel*>(quat.begin(), quat.end());
        return cells;
    }
};

// Each field gets a text no other field has, because labelWithText returns the first match and
// could not tell two equal cells apart.
SensorDataViewModel namedModel(bool showNodeId)
{
    SensorDataViewModel m;
    m.showNodeId = showNodeId;
    m.id = "id";
    m.timestamp = "timestamp";
    m.temperature = "temperature";
    m.pressure = "pressure";
    for (int i = 0; i < 3; ++i) {
        m.acc[i] = QString("acc%1").arg(i);
        m.gyr[i] = QString("gyr%1").arg(i);
        m.mag[i] = QString("mag%1").arg(i);
        m.euler[i] = QString("euler%1").arg(i);
    }
    for (int i = 0; i < 4; ++i)
        m.quat[i] = QString("quat%1").arg(i);
    return m;
}

// Searches nested children and hidden labels too, and compares the whole text. Returns null when
// nothing matches.
QLabel* labelWithText(const QWidget& panel, const QString& text)
{
    const auto labels = panel.findChildren<QLabel*>();
    for (QLabel* label : labels) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

PanelCells locateCells(SensorDataPanel& panel)
{
    panel.setData(namedModel(true));
    PanelCells c;
    c.id = labelWithText(panel, "id");
    c.timestamp = labelWithText(panel, "timestamp");
    c.temperature = labelWithText(panel, "temperature");
    c.pressure = labelWithText(panel, "pressure");
    for (int i = 0; i < 3; ++i) {
        c.acc[i] = labelWithText(panel, QString("acc%1").arg(i));
        c.gyr[i] = labelWithText(panel, QString("gyr%1").arg(i));
        c.mag[i] = labelWithText(panel, QString("mag%1").arg(i));
        c.euler[i] = labelWithText(panel, QString("euler%1").arg(i));
    }
    for (int i = 0; i < 4; ++i)
        c.quat[i] = labelWithText(panel, QString("quat%1").arg(i));
    // Found by its source text, so the cells must be located while no translation changes that
    // title.
    c.idTitle = labelWithText(panel, "ID :");
    // Leaves the panel in the state of a default model, so the names do not linger and the next
    // filled model counts as a change.
    panel.setData(SensorDataViewModel{});
    return c;
}

// A catalogue for the panel's context only, so that a test can switch language without files.
class PanelTranslator : public QTranslator
{
public:
    explicit PanelTranslator(QHash<QString, QString> texts)
        : texts_(std::move(texts))
    {
    }
    // A null string tells Qt that there is no translation here, and the source text is then used.
    // Both a foreign context and a key absent from the hash end that way.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "SensorDataPanel") != 0)
            return {};
        return texts_.value(QString::fromUtf8(sourceText));
    }
    // The base class counts as empty when no file is loaded, and installTranslator then returns
    // false and sends no language change.
    bool isEmpty() const override { return false; }

private:
    QHash<QString, QString> texts_;
};

int layoutHintHeight(const QWidget& panel)
{
    return panel.layout()->sizeHint().height();
}

} // namespace

// QTest runs the slots in the order of their declaration. Each builds its own panel, so no test
// depends on what another left behind.
class TestSensorDataPanel : public QObject
{
    Q_OBJECT

private slots:
    void defaultModelShowsDashesAndHidesId();
    void everyFieldReachesItsCell();
    void unchangedModelTouchesNoLabel();
    void nodeIdFlagAloneTogglesPairAndRewritesTexts();
    void emptyComponentShowsDashInItsCellOnly();
    void deviceTextIsNeverMarkup();
    void languageChangeRetranslatesAndRefitsHeight();
    void fontAppliedWidgetByWidgetRefitsHeight();
};

void TestSensorDataPanel::defaultModelShowsDashesAndHidesId()
{
    // A fresh panel, with its twenty value cells.
    SensorDataPanel fresh;
    int dashes = 0;
    // The cells are counted by their valueCell property, since locateCells would call setData and
    // the panel would no longer be fresh.
    const auto freshLabels = fresh.findChildren<QLabel*>();
    for (QLabel* label : freshLabels)
        dashes += label->property("valueCell").toBool() && label->text() == "--";
    QCOMPARE(dashes, 20);
    QVERIFY(labelWithText(fresh, "ID :")->isHidden());

    // An empty model after a full one, as at link open and close: locateCells ends with one.
    SensorDataPanel panel;
    const PanelCells cells = locateCells(panel);
    const QList<QLabel*> all = cells.all();
    // Must come before the loop below, which dereferences every pointer.
    QVERIFY(!all.contains(nullptr));
    QVERIFY(cells.idTitle);
    for (QLabel* cell : all)
        QCOMPARE(cell->text(), QStringLiteral("--"));
    QVERIFY(cells.idTitle->isHidden());
    QVERIFY(cells.id->isHidden());
}

void TestSensorDataPanel::everyFieldReachesItsCell()
{
    SensorDataPanel panel;
    const PanelCells cells = locateCells(panel);

    SensorDataViewModel m;
    m.showNodeId = true;
    m.id = "7";
    m.timestamp = "123456";
    m.temperature = "25.3";
    m.pressure = "101325.0";
    // Some texts repeat, such as 1.000 in acc[2] and quat[0]. That does no harm, as the cells were
    // located before by unique names. The -0.000 must arrive with its sign, because the panel
    // shows texts as given.
    m.acc = {"0.001", "-0.002", "1.000"};
    m.gyr = {"0.100", "0.200", "-0.300"};
    m.mag = {"12.000", "-3.500", "40.250"};
    m.euler = {"1.500", "-2.250", "179.999"};
    m.quat = {"1.000", "0.000", "-0.000", "0.001"};
    panel.setData(m);

    QCOMPARE(cells.id->text(), m.id);
    QCOMPARE(cells.timestamp->text(), m.timestamp);
    QCOMPARE(cells.temperature->text(), m.temperature);
    QCOMPARE(cells.pressure->text(), m.pressure);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(cells.acc[i]->text(), m.acc[i]);
        QCOMPARE(cells.gyr[i]->text(), m.gyr[i]);
        QCOMPARE(cells.mag[i]->text(), m.mag[i]);
        QCOMPARE(cells.euler[i]->text(), m.euler[i]);
    }
    for (int i = 0; i < 4; ++i)
        QCOMPARE(cells.quat[i]->text(), m.quat[i]);
    QVERIFY(!cells.idTitle->isHidden());
    QVERIFY(!cells.id->isHidden());
}

void TestSensorDataPanel::unchangedModelTouchesNoLabel()
{
    SensorDataPanel panel;
    const PanelCells cells = locateCells(panel);
    const SensorDataViewModel m = namedModel(false);
    panel.setData(m);

    // A mark that only a rewrite would remove.
    cells.quat[2]->setText("untouched");
    // The model equals the last one, so the panel must skip it; a rewrite would bring back
    // "quat2".
    panel.setData(m);
    QCOMPARE(cells.quat[2]->text(), QStringLiteral("untouched"));
}

void TestSensorDataPanel::nodeIdFlagAloneTogglesPairAndRewritesTexts()
{
    // Never shown: isVisible() is false throughout, so only the explicit hidden state tells.
    SensorDataPanel panel;
    const PanelCells cells = locateCells(panel);
    SensorDataViewModel m = namedModel(true);
    panel.setData(m);
    QVERIFY(!cells.idTitle->isHidden());

    // Only the flag changes next, yet the stale text must go: a model that differs in one field is
    // written out in full.
    cells.acc[0]->setText("stale");
    m.showNodeId = false;
    panel.setData(m);
    QVERIFY(cells.idTitle->isHidden());
    QVERIFY(cells.id->isHidden());
    QCOMPARE(cells.acc[0]->text(), QStringLiteral("acc0"));

    cells.acc[0]->setText("stale");
    m.showNodeId = true;
    panel.setData(m);
    QVERIFY(!cells.idTitle->isHidden());
    QVERIFY(!cells.id->isHidden());
    QCOMPARE(cells.acc[0]->text(), QStringLiteral("acc0"));
}

void TestSensorDataPanel::emptyComponentShowsDashInItsCellOnly()
{
    SensorDataPanel panel;
    const PanelCells cells = locateCells(panel);
    SensorDataViewModel m = namedModel(false);
    m.quat[1].clear();
    panel.setData(m);

    QCOMPARE(cells.quat[1]->text(), QStringLiteral("--"));
    // The neighbours in the group and the same index in another group must keep their texts.
    for (int i : {0, 2, 3})
        QCOMPARE(cells.quat[i]->text(), QString("quat%1").arg(i));
    QCOMPARE(cells.euler[1]->text(), QStringLiteral("euler1"));
}

void TestSensorDataPanel::deviceTextIsNeverMarkup()
{
    SensorDataPanel panel;
    const PanelCells cells = locateCells(panel);
    SensorDataViewModel m;
    m.temperature = "<b>25</b>";
    m.acc[0] = "<img src=\"x\">";
    panel.setData(m);

    // QLabel's text() returns the raw string in any format, so only the format itself shows that
    // tags are not interpreted.
    for (QLabel* cell : cells.all())
        QCOMPARE(cell->textFormat(), Qt::PlainText);
    QCOMPARE(cells.temperature->text(), m.temperature);
}

void TestSensorDataPanel::languageChangeRetranslatesAndRefitsHeight()
{
    SensorDataPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const int heightBefore = panel.minimumHeight();
    QCOMPARE(heightBefore, layoutHintHeight(panel));

    // Titles that break into several lines make every grid taller.
    PanelTranslator translator({{"Tempertaure[°C]:", "Temperature[°C]:"},
                                {"TimeStamp :", "Timestamp :"},
                                {"Accelerometer[G] :", "Accelerometer\n[G]\n:"},
                                {"Gyroscope[deg/s] :", "Gyroscope\n[deg/s]\n:"},
                                {"Magnetometer[uT] :", "Magnetometer\n[uT]\n:"},
                                {"Quaternion :", "Quaternion\n(unit)\n:"}});
    QVERIFY(QCoreApplication::installTranslator(&translator));

    // The change reaches the panel through the event loop, so the test polls instead of checking
    // at once.
    QTRY_VERIFY_WITH_TIMEOUT(labelWithText(panel, "Temperature[°C]:"), 5000);
    QVERIFY(labelWithText(panel, "Timestamp :"));
    QVERIFY(labelWithText(panel, "Quaternion\n(unit)\n:"));
    QVERIFY(labelWithText(panel, "Roll"));  // untranslated texts stay as they are
    QTRY_VERIFY_WITH_TIMEOUT(panel.minimumHeight() > heightBefore, 5000);
    QCOMPARE(panel.minimumHeight(), layoutHintHeight(panel));

    // The way back matters as well: the minimum height must shrink to its old value, not only
    // grow.
    QCoreApplication::removeTranslator(&translator);
    QTRY_VERIFY_WITH_TIMEOUT(labelWithText(panel, "Tempertaure[°C]:"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(panel.minimumHeight(), heightBefore, 5000);
}

void TestSensorDataPanel::fontAppliedWidgetByWidgetRefitsHeight()
{
    // An application-wide font change sets the font on each widget in turn, the panel before some
    // of its labels; the panel's height must follow the labels it reaches last.
    SensorDataPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const int heightBefore = panel.minimumHeight();

    QFont big = panel.font();
    // Counts on a font sized in points, as pointSize() is -1 for one sized in pixels. From 10
    // points the panel gets 20 and the labels 24.
    big.setPointSize(big.pointSize() * 2);
    panel.setFont(big);
    QFont bigger = big;
    bigger.setPointSize(big.pointSize() + 4);
    for (QLabel* label : panel.findChildren<QLabel*>())
        label->setFont(bigger);

    QTRY_VERIFY_WITH_TIMEOUT(panel.minimumHeight() > heightBefore, 5000);
    // A height fitted to the panel's own font would already pass the check above; equality with
    // the layout's hint shows that the labels' larger font was taken in.
    QCOMPARE(panel.minimumHeight(), layoutHintHeight(panel));
}

TAVIK_TEST_MAIN_WIDGETS(TestSensorDataPanel)
#include "tst_sensor_data_panel.moc"
