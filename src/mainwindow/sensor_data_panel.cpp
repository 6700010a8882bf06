/*
 * Builds three framed tables of labels once, in the constructor, and afterwards changes only their
 * texts, the visibility of the ID pair and the panel's minimum height. setData compares the
 * incoming model with the stored one and writes the values through displayText, which replaces
 * empty strings; retranslateUi writes the titles and headers, at construction and on a language
 * change. Since texts, fonts and styles alter the height the layout wants, the minimum height is
 * brought back to the layout's size hint after such changes. Dynamic properties on labels and
 * frames pick their look from the style sheet, so their names must match its selectors.
 */
#include "sensor_data_panel.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Used both for new cells and by displayText, so a cell looks the same before the first data and
// when a value goes missing.
const QString kEmptyValue = QStringLiteral("--");

// The labels carry a kind flag and the sheet styles by kind, so the look stays in one place.
const char* const kStyleSheet =
    "#sensorDataPanel QFrame[tableFrame=\"true\"]"
    "{background-color: #f9fbff; border: 1px solid #d8dee8; border-radius: 10px;}"
    "#sensorDataPanel QLabel[axisLabel=\"true\"]"
    "{color: #667085; font-weight: 600;}"
    "#sensorDataPanel QLabel[rowLabel=\"true\"]"
    "{color: #344054; font-weight: 600;}"
    "#sensorDataPanel QLabel[valueCell=\"true\"]"
    "{background-color: #ffffff; border: 1px solid #d8dee8; border-radius: 6px; padding: 4px 8px; color: #101828;}";

constexpr int kFrameMargin = 12;
constexpr int kCellSpacing = 8;
constexpr int kFrameSpacing = 10;
// Minimum widths keep the cells from jumping as the numbers change length.
constexpr int kIdWidth = 76;
constexpr int kTemperatureWidth = 88;
constexpr int kPressureWidth = 88;
constexpr int kTimestampWidth = 112;
constexpr int kGridCellWidth = 82;
// The title column gets a little more room than each value column.
constexpr int kTitleColumnStretch = 3;
constexpr int kValueColumnStretch = 2;

// Column 0 holds the titles and columns 1 to valueColumns the values. With three value columns the
// stretches add up to 3 + 3 * 2 = 9, so the titles take a third of the stretch; with four it is 3
// of 11.
void configureGrid(QGridLayout* grid, int valueColumns)
{
    grid->setContentsMargins(kFrameMargin, kFrameMargin, kFrameMargin, kFrameMargin);
    grid->setHorizontalSpacing(kCellSpacing);
    grid->setVerticalSpacing(kCellSpacing);
    grid->setColumnStretch(0, kTitleColumnStretch);
    for (int column = 1; column <= valueColumns; ++column)
        grid->setColumnStretch(column, kValueColumnStretch);
}

// Puts cells[i] into column i + 1, leaving column 0 to the title. Header rows pass a null title
// and keep that column empty.
template <std::size_t N>
void addRow(QGridLayout* grid, int row, QLabel* title, const std::array<QLabel*, N>& cells)
{
    if (title)
        grid->addWidget(title, row, 0);
    for (std::size_t i = 0; i < N; ++i)
        grid->addWidget(cells[i], row, static_cast<int>(i) + 1);
}

} // namespace

SensorDataPanel::SensorDataPanel(QWidget* parent)
    : QWidget(parent)
{
    // The style sheet's selectors all start with this object name; under another name none of them
    // would apply.
    setObjectName(QStringLiteral("sensorDataPanel"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    setStyleSheet(QString::fromLatin1(kStyleSheet));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kFrameSpacing);
    layout->addWidget(buildSummaryFrame());
    layout->addWidget(buildVectorFrame());
    layout->addWidget(buildAttitudeFrame());
    // Takes up spare height below the frames, so they stay together at the top of a tall panel.
    layout->addStretch(1);

    // The default model has showNodeId false, so the ID pair is explicitly hidden and does not
    // appear when the panel is first shown.
    updateSummaryVisibility();
    // Needs all title labels and the finished layout, because it writes to the former and then
    // measures the latter.
    retranslateUi();
}

SensorDataPanel::~SensorDataPanel() = default;

QFrame* SensorDataPanel::buildSummaryFrame()
{
    QFrame* frame = createTableFrame();
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(kFrameMargin, kFrameMargin, kFrameMargin, kFrameMargin);
    row->setSpacing(kCellSpacing);

    // The pointers are taken by reference so that the lambda fills the panel's own fields. Stretch
    // 0 for titles and 1 for values gives the spare width to the values.
    const auto addPair = [this, row](QLabel*& title, QLabel*& value, int valueWidth) {
        title = createSummaryLabel();
        value = createValueLabel(valueWidth);
        row->addWidget(title, 0);
        row->addWidget(value, 1);
    };
    addPair(idTitle, idValue, kIdWidth);
    addPair(temperatureTitle, temperatureValue, kTemperatureWidth);
    addPair(pressureTitle, pressureValue, kPressureWidth);
    addPair(timestampTitle, timestampValue, kTimestampWidth);
    return frame;
}

QFrame* SensorDataPanel::buildVectorFrame()
{
    QFrame* frame = createTableFrame();
    auto* grid = new QGridLayout(frame);
    configureGrid(grid, 3);

    for (auto& header : vectorAxisLabels)
        header = createAxisLabel();
    for (auto& title : vectorRowLabels)
        title = createRowLabel();
    for (auto* cells : {&accValues, &gyrValues, &magValues}) {
        for (auto& cell : *cells)
            cell = createValueLabel(kGridCellWidth);
    }

    // addRow hands the label pointers straight to the grid, so all of them must have been created
    // by this point.
    addRow(grid, 0, nullptr, vectorAxisLabels);
    addRow(grid, 1, vectorRowLabels[0], accValues);
    addRow(grid, 2, vectorRowLabels[1], gyrValues);
    addRow(grid, 3, vectorRowLabels[2], magValues);
    return frame;
}

// One grid of four value columns serves both tables: the Euler rows 0 and 1 leave the last column
// empty, and the quaternion brings its own header in row 2.
QFrame* SensorDataPanel::buildAttitudeFrame()
{
    QFrame* frame = createTableFrame();
    auto* grid = new QGridLayout(frame);
    configureGrid(grid, 4);

    for (auto& header : eulerAxisLabels)
        header = createAxisLabel();
    for (auto& header : quatAxisLabels)
        header = createAxisLabel();
    eulerRowLabel = createRowLabel();
    quatRowLabel = createRowLabel();
    for (auto& cell : eulerValues)
        cell = createValueLabel(kGridCellWidth);
    for (auto& cell : quatValues)
        cell = createValueLabel(kGridCellWidth);

    addRow(grid, 0, nullptr, eulerAxisLabels);
    addRow(grid, 1, eulerRowLabel, eulerValues);
    addRow(grid, 2, nullptr, quatAxisLabels);
    addRow(grid, 3, quatRowLabel, quatValues);
    return frame;
}

// Shares the row titles' look but never wraps, which keeps the summary on one line. The panel is
// the parent only at first: adding a label to a frame's layout moves it to that frame, which then
// owns it.
QLabel* SensorDataPanel::createSummaryLabel()
{
    auto* label = new QLabel(this);
    // Set before the label is first polished; a property changed later would not restyle it by
    // itself.
    label->setProperty("rowLabel", true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(false);
    return label;
}

QLabel* SensorDataPanel::createRowLabel()
{
    auto* label = new QLabel(this);
    label->setProperty("rowLabel", true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A long title may break into several lines in a narrow column, so the grid's height depends
    // on its width and on the language.
    label->setWordWrap(true);
    return label;
}

QLabel* SensorDataPanel::createAxisLabel()
{
    auto* label = new QLabel(this);
    label->setProperty("axisLabel", true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* SensorDataPanel::createValueLabel(int minimumWidth)
{
    auto* label = new QLabel(this);
    label->setProperty("valueCell", true);
    // The texts come from the device: never let one be read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(kEmptyValue);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setWordWrap(false);
    label->setMinimumWidth(minimumWidth);
    return label;
}

QFrame* SensorDataPanel::createTableFrame()
{
    auto* frame = new QFrame(this);
    frame->setProperty("tableFrame", true);
    return frame;
}

void SensorDataPanel::setData(const SensorDataViewModel& data)
{
    // A first model without any content returns here too, and the cells then keep the "--" they
    // were created with.
    if (data == model)
        return;

    // The explicit hidden state, not isVisible(): the panel may sit on a page that is not shown.
    const bool idShown = !idTitle->isHidden();
    // Stored before the visibility update, which reads the new showNodeId from the model.
    model = data;
    if (model.showNodeId != idShown)
        updateSummaryVisibility();

    idValue->setText(displayText(model.id));
    temperatureValue->setText(displayText(model.temperature));
    pressureValue->setText(displayText(model.pressure));
    timestampValue->setText(displayText(model.timestamp));
    setVectorValues(accValues, model.acc);
    setVectorValues(gyrValues, model.gyr);
    setVectorValues(magValues, model.mag);
    setVectorValues(eulerValues, model.euler);
    setQuaternionValues(quatValues, model.quat);
}

void SensorDataPanel::retranslateUi()
{
    idTitle->setText(tr("ID :"));
    // The source texts are the catalogues' keys and must stay as they are, misspelling included.
    temperatureTitle->setText(tr("Tempertaure[°C]:"));
    pressureTitle->setText(tr("Pressure[Pa] :"));
    timestampTitle->setText(tr("TimeStamp :"));

    vectorAxisLabels[0]->setText(tr("X"));
    vectorAxisLabels[1]->setText(tr("Y"));
    vectorAxisLabels[2]->setText(tr("Z"));
    vectorRowLabels[0]->setText(tr("Accelerometer[G] :"));
    vectorRowLabels[1]->setText(tr("Gyroscope[deg/s] :"));
    vectorRowLabels[2]->setText(tr("Magnetometer[uT] :"));

    eulerAxisLabels[0]->setText(tr("Roll"));
    eulerAxisLabels[1]->setText(tr("Pitch"));
    eulerAxisLabels[2]->setText(tr("Yaw"));
    quatAxisLabels[0]->setText(tr("W"));
    quatAxisLabels[1]->setText(tr("X"));
    quatAxisLabels[2]->setText(tr("Y"));
    quatAxisLabels[3]->setText(tr("Z"));
    eulerRowLabel->setText(tr("Euler Angle[deg] :"));
    quatRowLabel->setText(tr("Quaternion :"));

    // Translated titles can wrap into more or fewer lines, so the height is measured again.
    updateMinimumPanelHeight();
}

void SensorDataPanel::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::LanguageChange:
        retranslateUi();
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
        updateMinimumPanelHeight();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

// New texts or fonts reach the frames' layouts through posted layout requests, and an
// application-wide font arrives at the panel before some of its labels; the size hint is final
// only once the panel's own layout has been redone, which is announced here.
bool SensorDataPanel::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // A request that leaves the height alone ends here without a further geometry update. With a
    // minimum of 300 and a hint of 330 the minimum becomes 330, and the next request finds the two
    // equal.
    if (event->type() == QEvent::LayoutRequest && layout()->sizeHint().height() != minimumHeight())
        updateMinimumPanelHeight();
    return handled;
}

QString SensorDataPanel::displayText(const QString& text)
{
    return text.isEmpty() ? kEmptyValue : text;
}

// Index i of the texts lands in column i + 1 under header i, so the model's order must match the
// headers: euler[0] stands under Roll.
void SensorDataPanel::setVectorValues(const std::array<QLabel*, 3>& labels, const std::array<QString, 3>& texts)
{
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i]->setText(displayText(texts[i]));
}

// Same pairing for four cells: quat[0] stands under W, not X.
void SensorDataPanel::setQuaternionValues(const std::array<QLabel*, 4>& labels, const std::array<QString, 4>& texts)
{
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i]->setText(displayText(texts[i]));
}

// Both labels change together, because setData judges the state of the pair by idTitle alone.
void SensorDataPanel::updateSummaryVisibility()
{
    idTitle->setVisible(model.showNodeId);
    idValue->setVisible(model.showNodeId);
}

// The scroll area may shrink its widget to the layout's minimum, which lets the word-wrapped row
// titles squeeze the grids; holding the panel at its size hint keeps every row readable.
void SensorDataPanel::updateMinimumPanelHeight()
{
    QLayout* panelLayout = layout();
    // A style or font change can arrive before the layout exists: the constructor sets the style
    // sheet first.
    if (!panelLayout)
        return;
    // The style sheet's padding and borders count only once the labels are polished.
    ensurePolished();
    const int hintHeight = panelLayout->sizeHint().height();
    // Works in both directions, so the panel can also become lower again when titles get shorter.
    if (hintHeight != minimumHeight())
        setMinimumHeight(hintHeight);
    // Runs even when the height is unchanged: a new text or font can alter the hint's width alone,
    // and the parent's layout learns of it here.
    updateGeometry();
}
