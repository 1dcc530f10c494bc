#include "app/MachiningInfoDialog.h"

#include "app/MachiningSettings.h"
#include "document/ProgramFigures.h"
#include "res/ResourceIds.h"
#include "widgets/DialogTemplate.h"
#include "widgets/MessageBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// Dialog units.
constexpr int kWidth = 260;
constexpr int kListHeight = 306;          // every figure without scrolling
constexpr int kHeight = kListHeight + 55; // then two rows of fields
constexpr int kFieldHeight = 14;
constexpr int kButtonX = 203;
constexpr int kButtonWidth = 50;

// The figures as the viewer names them; the clipboard gets them so too.
const FigureWords& japaneseWords() {
    static const FigureWords words = {
        .lines = "行数",
        .rapidMoves = "早送り移動",
        .feedMoves = "直線送り移動",
        .arcMoves = "円弧移動",
        .errorLines = "ｴﾗｰのある行",
        .noteLines = "注記のある行",
        .extents = "全移動範囲",
        .axisMin = "全移動範囲 %1 最小 (mm)",
        .axisMax = "全移動範囲 %1 最大 (mm)",
        .axisSize = "全移動範囲 %1 寸法 (mm)",
        .cuttingExtents = "切削範囲",
        .cuttingMin = "切削範囲 %1 最小 (mm)",
        .cuttingMax = "切削範囲 %1 最大 (mm)",
        .cuttingSize = "切削範囲 %1 寸法 (mm)",
        .diameterMin = "全移動範囲 X 最小 (直径)",
        .diameterMax = "全移動範囲 X 最大 (直径)",
        .diameterSize = "全移動範囲 X 寸法 (直径)",
        .cuttingDiameterMin = "切削範囲 X 最小 (直径)",
        .cuttingDiameterMax = "切削範囲 X 最大 (直径)",
        .cuttingDiameterSize = "切削範囲 X 寸法 (直径)",
        .rapidLength = "早送り距離 (mm)",
        .feedLength = "送り距離 (mm)",
        .feedUnknownLength = "送り速度のない距離 (mm)",
        .machiningTime = "加工時間",
        .rapidTime = "早送り時間",
        .feedTime = "送り時間",
        .dwellTime = "ﾄﾞｳｪﾙ時間",
        .toolChangeTime = "工具交換時間",
        .tools = "工具",
        .feedRange = "送り速度 (mm/min)",
        .spindleRange = "主軸回転数 (rpm)",
        .none = "なし",
        .atLeast = "%1 以上 (送り速度のない %2 mm を除く)",
        .unknownNoFeed = "不明 (送り速度なし)",
        .unknownNcData = "不明 (NCﾃﾞｰﾀには送り速度がありません)",
        .toolChange = "T%1 (%2 行目)",
        .listSeparator = "、",
        .range = "%1 ～ %2",
    };
    return words;
}

} // namespace

MachiningInfoDialog::MachiningInfoDialog(ProgramFigures& figures, QSettings& settings,
                                         QWidget* parent)
    : QDialog(parent), m_figures(figures), m_settings(settings), m_list(new QTreeWidget(this)) {
    setWindowModality(Qt::WindowModal);
    const DialogTemplate dlg(this, QStringLiteral("加工情報"), kWidth, kHeight);

    // Created in tab order.
    dlg.place(m_list, Res::kCtlInfoFigures, 7, 7, kWidth - 14, kListHeight);
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({QStringLiteral("項目"), QStringLiteral("値")});
    m_list->setRootIsDecorated(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    const auto field = [&](const QString& label, const QString& unit, int id, int min, int max,
                           int y) {
        auto* spin = new QSpinBox(this);
        spin->setRange(min, max);
        // Typing changes the figures once the value is complete, not per digit.
        spin->setKeyboardTracking(false);
        dlg.placeText(label, 7, y + 3, 62, 8)->setBuddy(spin);
        dlg.place(spin, id, 70, y, 50, kFieldHeight);
        dlg.placeText(unit, 123, y + 3, 30, 8);
        return spin;
    };
    const int fieldsY = 7 + kListHeight + 7;
    m_rapidRate = field(QStringLiteral("早送り速度(&R)"), QStringLiteral("mm/min"),
                        Res::kCtlRapidRate, 1, MachiningSettings::kMaxRapidRate, fieldsY);
    m_toolChangeTime =
        field(QStringLiteral("工具交換時間(&T)"), QStringLiteral("秒"), Res::kCtlToolChangeTime, 0,
              MachiningSettings::kMaxToolChangeTime, fieldsY + 20);
    auto* copy = new QPushButton(QStringLiteral("ｺﾋﾟｰ(&C)"), this);
    dlg.place(copy, Res::kCtlInfoCopy, kButtonX, fieldsY, kButtonWidth, kFieldHeight);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    // No default button: Enter in a field takes its value and leaves the dialog open.
    dlg.place(close, Res::kIdCancel, kButtonX, fieldsY + 20, kButtonWidth, kFieldHeight);

    const MachiningOptions options = MachiningSettings::load(m_settings);
    m_rapidRate->setValue(static_cast<int>(options.rapidRate));
    m_toolChangeTime->setValue(static_cast<int>(options.toolChangeSeconds));
    showFigures();

    for (QSpinBox* spin : {m_rapidRate, m_toolChangeTime})
        connect(spin, &QSpinBox::valueChanged, this, &MachiningInfoDialog::optionsChanged);
    connect(copy, &QPushButton::clicked, this, &MachiningInfoDialog::copyFigures);
    connect(close, &QPushButton::clicked, this, &MachiningInfoDialog::reject);
}

MachiningOptions MachiningInfoDialog::shownOptions() const {
    MachiningOptions options;
    options.rapidRate = m_rapidRate->value();
    options.toolChangeSeconds = m_toolChangeTime->value();
    return options;
}

void MachiningInfoDialog::optionsChanged() {
    MachiningSettings::store(m_settings, shownOptions());
    try {
        showFigures();
    } catch (const std::bad_alloc&) {
        showMessage(this, Res::kStrOutOfMemory); // the figures shown stay
    }
}

void MachiningInfoDialog::showFigures() {
    m_rows = figureRows(m_figures.figures(shownOptions()), japaneseWords());
    m_list->clear();
    for (const FigureRow& row : m_rows)
        m_list->addTopLevelItem(new QTreeWidgetItem(
            {QString::fromStdString(row.label), QString::fromStdString(row.value)}));
}

void MachiningInfoDialog::copyFigures() const {
    QGuiApplication::clipboard()->setText(QString::fromStdString(tabSeparated(m_rows)));
}
