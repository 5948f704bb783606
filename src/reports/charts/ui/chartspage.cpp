/*
 * Runs the Chart page: a picker of chart kinds, a background picker, Print and Save buttons, the
 * TChartCanvas and a scrolling column of track bars. BuildCollectionChart resets the canvas,
 * titles it after the selected series and fills it by the chosen kind: grade bars, grade-by-year
 * points or a pie of slices. The bar and pie builders also put the track bars at their kind's
 * starting positions. Every track bar change goes through ApplyTrackBar into view_, from which
 * zoom and legend position reach the canvas. ComboBox1Change sets the gradient and optional
 * picture behind the chart, and printing and saving both use the canvas's rendered image.
 */
#include "reports/charts/ui/chartspage.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBoxLayout>
#include <QChart>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLocale>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScatterSeries>
#include <QScrollArea>
#include <QTimer>
#include <QSlider>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/model/currproc.h"
#include "core/model/mainstate.h"
#include "core/program/errorreport.h"
#include "platform/uiservices.h"
#include "reports/charts/ui/chartcanvas.h"
#include "browse/seriespictures/seriespictures.h"
#include "core/program/ui/widgetkit.h"

namespace {

// The points' and slices' own colours, one after another.
const QRgb Palette[] = {0xFF4572A7, 0xFFAA4643, 0xFF89A54E, 0xFF80699B, 0xFF3D96AE, 0xFFDB843D,
                        0xFF92A8CD, 0xFFA47D7C, 0xFFB5CA92, 0xFFE6B422, 0xFF5C5C61, 0xFF2E8B57};

// The index wraps round the twelve colours, so the thirteenth item reuses the first colour.
QColor PaletteColour(size_t index)
{
    return QColor::fromRgba(Palette[index % std::size(Palette)]);
}

// Bars drawn as lit cylinders: dark at the sides, light in the middle.
QBrush CylinderBrush(const QColor &colour)
{
    // In ObjectBoundingMode 0 and 1 are each bar's left and right edges, so one gradient fits
    // every bar: darker at both edges, lighter at 0.45, a little left of centre.
    QLinearGradient g(0, 0, 1, 0);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, colour.darker(160));
    g.setColorAt(0.45, colour.lighter(150));
    g.setColorAt(1, colour.darker(160));
    return g;
}

QString TitleHtml(const QString &title)
{
    // Escapes the title for rich text and turns each line break into <br>, so a two-line title
    // stays two lines.
    return title.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

// The legend's labels in the colour of their entries.
void ColourLegend(QChart *chart)
{
    for (QLegendMarker *marker : chart->legend()->markers())
    {
        // A gradient brush, such as the cylinder bars', gives its first stop's colour, the darker
        // edge; a plain brush is used as it is.
        QBrush brush = marker->brush();
        if (const QGradient *g = brush.gradient(); g && !g->stops().isEmpty())
            brush = QBrush(g->stops().first().second);
        marker->setLabelBrush(brush);
    }
}

} // namespace

TChartsPage::TChartsPage(tMainState &state, QWidget *parent) : QWidget(parent), State(state)
{
    setObjectName(QStringLiteral("GraphsPage"));
    auto *v = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("Chart:"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    head->addWidget(caption);
    ChartPickerComboBox = Make<QComboBox>("ChartPickerComboBox");
    for (int i = 0; i < ChartChoiceCount; ++i)
        ChartPickerComboBox->addItem(ChartChoiceName(i));
    ChartPickerComboBox->setCurrentIndex(0);
    ChartPickerComboBox->setMinimumWidth(260);
    // A new choice rebuilds the whole chart at once.
    connect(ChartPickerComboBox, &QComboBox::currentIndexChanged, this, [this] { BuildCollectionChart(); });
    head->addWidget(ChartPickerComboBox);
    head->addSpacing(16);
    head->addWidget(new QLabel(QStringLiteral("Background:")));
    BackgroundComboBox = Make<QComboBox>("ComboBox1");
    for (int i = 0; i < ChartBackgroundCount; ++i)
        BackgroundComboBox->addItem(ChartBackgroundName(i));
    BackgroundComboBox->setCurrentIndex(0);
    connect(BackgroundComboBox, &QComboBox::currentIndexChanged, this, [this] { Guarded([this] { ComboBox1Change(); }); });
    head->addWidget(BackgroundComboBox);
    head->addStretch(1);
    PrintGraphBtn = Make<QPushButton>("PrintGraphBtn", QStringLiteral("Print"));
    connect(PrintGraphBtn, &QPushButton::clicked, this, [this] { Guarded([this] { PrintGraphBtnClick(); }); });
    head->addWidget(PrintGraphBtn);
    SaveGraphBtn = Make<QPushButton>("SaveGraphBtn", QStringLiteral("Save"));
    connect(SaveGraphBtn, &QPushButton::clicked, this, [this] { Guarded([this] { SaveGraphBtnClick(); }); });
    head->addWidget(SaveGraphBtn);
    v->addLayout(head);

    auto *body = new QHBoxLayout;
    CollectionChart = Make<TChartCanvas>("Chart1");
    CollectionChart->setMinimumSize(400, 300);
    body->addWidget(CollectionChart, 1);
    // The wheel moves the "Zoom" bar, so the bar always shows the zoom.
    connect(CollectionChart, &TChartCanvas::ZoomStep, this, [this](int direction) {
        // TrackBars[5] is tag 6, the bar TrackBar1Change treats as zoom; each wheel step moves it
        // one page step up or down, and its valueChanged applies the zoom.
        QSlider *zoom = TrackBars[5];
        zoom->setValue(zoom->value() + direction * zoom->pageStep());
    });

    auto *bars = new QWidget;
    auto *grid = new QVBoxLayout(bars);
    // Tags run from 1 to TrackBarCount and index TrackBars at tag - 1. Each bar takes its caption
    // and range from TrackBarInfo and reports its tag on change.
    for (int tag = 1; tag <= TrackBarCount; ++tag) {
        const tTrackBarInfo &info = TrackBarInfo(tag);
        grid->addWidget(new QLabel(QString::fromLatin1(info.Label)));
        auto *bar = new QSlider(Qt::Horizontal);
        bar->setObjectName(QStringLiteral("TrackBar%1").arg(tag));
        bar->setProperty("Tag", tag);
        bar->setRange(info.Minimum, info.Maximum);
        connect(bar, &QSlider::valueChanged, this, [this, tag] { TrackBar1Change(tag); });
        TrackBars[static_cast<size_t>(tag - 1)] = bar;
        grid->addWidget(bar);
    }
    grid->addStretch(1);
    // The track bars scroll when the page is lower than their column.
    GraphsVertScrollBox = Make<QScrollArea>("GraphsVertScrollBox");
    GraphsVertScrollBox->setWidget(bars);
    GraphsVertScrollBox->setWidgetResizable(true);
    GraphsVertScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GraphsVertScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    GraphsVertScrollBox->setFixedWidth(200);
    body->addWidget(GraphsVertScrollBox);
    v->addLayout(body, 1);

    // The design's starting positions, as the first bar chart sets them.
    SetTrackBars(BarChartTrackBars(), TrackBarInfo(3).Maximum);
    CollectionChart->SetLegendTitle(legendTitle_);
    // The constructor builds no chart itself. Index 0 is already current when the handlers are
    // connected, so setCurrentIndex(0) emits nothing, and only the background is set here.
    ComboBox1Change();
}

void TChartsPage::BuildCollectionChart()
{
    CurrProcGuard guard(Blocks::BuildCollectionChart);
    // Every build starts from the chart ResetChart returns.
    QChart *chart = CollectionChart->ResetChart();
    const tnodeinfo *series = State.SelectedTreeNode;
    // With no selected series the title is cleared.
    if (series)
        chart->setTitle(TitleHtml(ChartTitle(*series)));
    else
        chart->setTitle(QString());
    const int choice = ChartPickerComboBox->currentIndex();
    // Choices from ChartGrades through ChartChange go to ChartByGrade as kind choice + 1. The
    // grade-year and graded-by choices have their own builders; any other index leaves only the
    // title.
    if (choice >= ChartGrades && choice <= ChartChange)
        ChartByGrade(choice + 1);
    else if (choice == ::ChartGradeYear)
        ChartGradeYear();
    else if (choice == ChartGradedBy)
        ChartGradedByPie();
    // Legend colours and title come after the builder, because a series' markers exist only once
    // it has been added.
    ColourLegend(chart);
    CollectionChart->SetLegendTitle(legendTitle_);
    // Zoom is applied last, so the new chart starts at the zoom bar's value.
    ApplyZoom();
}

void TChartsPage::ChartByGrade(int kind)
{
    CurrProcGuard guard(Blocks::ChartByGrade);
    QChart *chart = CollectionChart->chart();
    // legendTitle_ and axisTitle_ are kept for ChartGradeYear, which reuses them.
    const tGradeChart data = ::ChartByGrade(State, State.CurrCoinList, kind);
    legendTitle_ = data.LegendTitle;
    axisTitle_ = data.AxisTitle;

    // One set per grade, each holding only its own bar: every grade has its
    // colour and its line in the legend.
    auto *bars = new QStackedBarSeries;
    bars->setName(data.LegendTitle);
    QStringList categories;
    const int n = static_cast<int>(data.Bars.size());
    // low and high start at 0, so the value axis always includes zero: values 3 and 7 give a 0 to
    // 7 range.
    double low = 0, high = 0;
    for (int i = 0; i < n; ++i) {
        const tGradeBar &bar = data.Bars[static_cast<size_t>(i)];
        // Labels are drawn as rich text: a title such as "<F" stays text.
        categories << bar.Label.toHtmlEscaped();
        auto *set = new QBarSet(bar.Label.toHtmlEscaped());
        const double value = data.BarValue(bar);
        low = std::min(low, value);
        high = std::max(high, value);
        // With three grades, set 1 holds 0, v, 0; stacked, each category shows one coloured bar.
        for (int j = 0; j < n; ++j)
            *set << (j == i ? value : 0.0);
        const QColor colour = PaletteColour(static_cast<size_t>(i));
        set->setColor(colour);
        set->setBrush(CylinderBrush(colour));
        set->setBorderColor(colour.darker(200));
        bars->append(set);
    }
    bars->setBarWidth(0.8);
    chart->addSeries(bars);

    auto *bottom = new QBarCategoryAxis;
    bottom->setTitleText(QStringLiteral("Grade"));
    bottom->append(categories);
    chart->addAxis(bottom, Qt::AlignBottom);
    bars->attachAxis(bottom);
    auto *left = new QValueAxis;
    left->setTitleText(data.AxisTitle);
    if (data.Kind == 1) {
        // Whole pieces; the top rounded up to a whole step.
        const double step = std::max(1.0, std::ceil(high / 10));
        // A highest bar of 37 gives step 4 and top 40; 6 gives step 1 and top 6; no bars leave
        // high at 0 and the top at one step, 1.
        left->setRange(0, std::max(step, std::ceil(high / step) * step));
        left->setTickType(QValueAxis::TicksDynamic);
        left->setTickAnchor(0);
        left->setTickInterval(step);
        left->setLabelFormat(QStringLiteral("%.0f"));
    } else {
        // A flat or empty chart, where high equals low, gets a range one unit high;
        // applyNiceNumbers then rounds the ends.
        left->setRange(low, high > low ? high : low + 1);
        left->applyNiceNumbers();
        left->setLabelFormat(QStringLiteral("%.2f"));
    }
    chart->addAxis(left, Qt::AlignLeft);
    bars->attachAxis(left);
    // Axis labels follow the locale's number format here; ChartGradeYear turns this off.
    chart->setLocalizeNumbers(true);
    CollectionChart->ShowLegend(n > 0);
    // The third bar's maximum becomes BarChartYRotationMaximum, and every bar goes to the bar
    // chart's positions.
    SetTrackBars(BarChartTrackBars(), BarChartYRotationMaximum);
}

void TChartsPage::ChartGradeYear()
{
    CurrProcGuard guard(Blocks::ChartGradeYear);
    QChart *chart = CollectionChart->chart();
    // Points come from the current coin list; the legend and left axis reuse the titles stored by
    // the last ChartByGrade.
    const std::vector<tGradeYearPoint> points = ChartGradeYearPoints(State.CurrCoinList);
    auto *series = new QScatterSeries;
    series->setName(legendTitle_);
    series->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    series->setMarkerSize(14);
    int firstYear = 0, lastYear = 0;
    for (const tGradeYearPoint &p : points) {
        series->append(p.Year, p.Grade);
        // A firstYear of 0 stands for no year yet, so the first point's year starts it.
        firstYear = firstYear == 0 ? p.Year : std::min(firstYear, p.Year);
        lastYear = std::max(lastYear, p.Year);
    }
    // Years are shown as years, never with a thousands separator.
    chart->setLocalizeNumbers(false);
    // @xPoint labels each point with its x value, the year.
    series->setPointLabelsFormat(QStringLiteral("@xPoint"));
    series->setPointLabelsVisible(true);
    series->setPointLabelsClipping(false);
    chart->addSeries(series);
    // Colours are set per point once the series is in the chart; point i takes palette colour i.
    for (int i = 0; i < static_cast<int>(points.size()); ++i)
        series->setPointConfiguration(i, QXYSeries::PointConfiguration::Color,
                                      PaletteColour(static_cast<size_t>(i)));
    auto *bottom = new QValueAxis;
    bottom->setTitleText(QStringLiteral("Grade"));
    bottom->setLabelFormat(QStringLiteral("%.0f"));
    // Whole years, about ten labels at most.
    const int from = firstYear > 0 ? firstYear - 1 : 0;
    const int to = lastYear > 0 ? lastYear + 1 : 1;
    bottom->setRange(from, to);
    bottom->setTickType(QValueAxis::TicksDynamic);
    bottom->setTickAnchor(from);
    // Points from 1901 to 1950 give a range of 1900 to 1951 and an interval of (51 + 9) / 10 = 6.
    // With no points the range is 0 to 1 and the interval 1.
    bottom->setTickInterval(std::max(1, (to - from + 9) / 10));
    chart->addAxis(bottom, Qt::AlignBottom);
    series->attachAxis(bottom);
    auto *left = new QValueAxis;
    left->setTitleText(axisTitle_);
    left->setLabelFormat(QStringLiteral("%.0f"));
    // The left axis runs from 0 to ChartGradeSlots - 1 with a tick every 5.
    left->setRange(0, ChartGradeSlots - 1);
    left->setTickType(QValueAxis::TicksDynamic);
    left->setTickAnchor(0);
    left->setTickInterval(5);
    chart->addAxis(left, Qt::AlignLeft);
    series->attachAxis(left);
    // This builder leaves the track bars where they were.
    CollectionChart->ShowLegend(!points.empty());
}

void TChartsPage::ChartGradedByPie()
{
    CurrProcGuard guard(Blocks::ChartGradedByPie);
    QChart *chart = CollectionChart->chart();
    auto *pie = new QPieSeries;
    int total = 0;
    std::vector<tPieSlice> slices;
    // With no selected series there are no slices, and the pie stays empty with no legend.
    if (State.SelectedTreeNode)
        slices = ChartGradedBySlices(State, *State.SelectedTreeNode);
    for (const tPieSlice &s : slices)
        total += s.Count;
    // The locale's decimal separator goes to PieSliceMark; a separator longer than one character
    // falls back to '.'.
    const QString decimalPoint = QLocale().decimalPoint();
    const QChar decimal = decimalPoint.size() == 1 ? decimalPoint.front() : QLatin1Char('.');
    for (size_t i = 0; i < slices.size(); ++i) {
        QPieSlice *slice = pie->append(slices[i].Label.toHtmlEscaped(), slices[i].Count);
        const QColor colour = PaletteColour(i);
        slice->setColor(colour);
        slice->setBorderColor(colour.lighter(140));
        slice->setBorderWidth(4);
        slice->setLabelVisible(true);
        // The label given at append is replaced by PieSliceMark's text, worked out against the
        // total of all slices.
        slice->setLabel(PieSliceMark(slices[i], total, decimal).toHtmlEscaped());
    }
    chart->addSeries(pie);
    // The legend names the services; the marks on the slices say the rest.
    const auto markers = chart->legend()->markers(pie);
    // Bounded by both counts. Each legend label, which would otherwise show the slice's mark, is
    // set back to the plain name.
    for (size_t i = 0; i < slices.size() && i < static_cast<size_t>(markers.size()); ++i)
        markers[static_cast<qsizetype>(i)]->setLabel(slices[i].Label.toHtmlEscaped());
    CollectionChart->ShowLegend(!slices.empty());
    SetTrackBars(PieChartTrackBars(), BarChartYRotationMaximum);
}

void TChartsPage::SetTrackBars(const std::array<int, TrackBarCount> &positions, int yRotationMaximum)
{
    // The third bar's maximum is set first, with signals off. A position above the old maximum is
    // then not clamped when the loop sets it, and the clamp of the current value calls no handler.
    TrackBars[2]->blockSignals(true);
    TrackBars[2]->setMaximum(yRotationMaximum);
    TrackBars[2]->blockSignals(false);
    for (int tag = 1; tag <= TrackBarCount; ++tag) {
        QSlider *bar = TrackBars[static_cast<size_t>(tag - 1)];
        // Each value is set silently and then applied once through TrackBar1Change, so every tag
        // reaches view_ even when its bar's value did not change.
        bar->blockSignals(true);
        bar->setValue(positions[static_cast<size_t>(tag - 1)]);
        bar->blockSignals(false);
        TrackBar1Change(tag);
    }
}

void TChartsPage::TrackBar1Change(int tag)
{
    CurrProcGuard guard(Blocks::TrackBar1Change);
    // Tags outside 1 to TrackBarCount are ignored.
    if (tag < 1 || tag > TrackBarCount)
        return;
    // ApplyTrackBar stores the bar's value in view_ by tag. Here only tag 6 (zoom) and tags 8 and
    // 9 (legend left and top) are passed on to the canvas.
    ApplyTrackBar(view_, tag, TrackBars[static_cast<size_t>(tag - 1)]->value());
    if (tag == 6)
        ApplyZoom();
    else if (tag == 8 || tag == 9)
        CollectionChart->SetLegendPosition(view_.LegendLeft, view_.LegendTop);
}

void TChartsPage::ApplyZoom()
{
    CollectionChart->SetZoom(view_.Zoom);
}

void TChartsPage::ComboBox1Change()
{
    CurrProcGuard guard(Blocks::ComboBox1Change);
    // ChartBackground gives the gradient's ends and an optional picture path for the selected
    // series and the chosen background.
    const tChartBackground b = ChartBackground(State, State.SelectedTreeNode, BackgroundComboBox->currentIndex());
    CollectionChart->SetGradient(b.Start, b.End);
    QImage picture;
    if (!b.PicturePath.isEmpty()) {
        const QString file = FindPictureFile(b.PicturePath);
        // A picture that cannot be read leaves the gradient, as for a series
        // without one.
        if (!file.isEmpty() && PictureFitsLimit(QImageReader(file).size()))
            picture.load(file);
    }
    // SetPicture is called every time, with a null image when no picture was loaded.
    CollectionChart->SetPicture(picture);
}

void TChartsPage::CollectionReplaced()
{
    // Nothing of the collection that was read before stays on show; the
    // page, when it is the one in front, charts the new collection's
    // selected series once the reading has finished.
    CollectionChart->ResetChart();
    if (isVisible())
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                BuildCollectionChart();
        });
}

bool TChartsPage::PictureBackground() const
{
    return CollectionChart->HasPicture();
}

QImage TChartsPage::RenderChart() const
{
    return CollectionChart->Render();
}

void TChartsPage::PrintGraphBtnClick()
{
    CurrProcGuard guard(Blocks::PrintGraphBtnClick);
    QPrinter printer(QPrinter::HighResolution);
    bool ok;
    // A ChoosePrinter handler, when set, replaces the print dialog; either way a refusal ends here
    // without printing.
    if (ChoosePrinter) {
        ok = ChoosePrinter(printer);
    } else {
        QPrintDialog dialog(&printer, this);
        ok = dialog.exec() == QDialog::Accepted;
    }
    if (!ok)
        return;
    const QImage picture = RenderChart();
    QPainter painter;
    // A printer that cannot be started throws instead of printing.
    if (!painter.begin(&printer))
        throw std::runtime_error("The printer could not be started.");
    // The chart keeps its proportions, as large as the page allows and
    // centred on it.
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    QSizeF size = picture.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    // A 1000×600 image on a 4800×6800 page scales by 4.8 to 4800×2880 and sits at x 0, y 1960.
    const QRectF target(QPointF((page.width() - size.width()) / 2, (page.height() - size.height()) / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    painter.end();
}

void TChartsPage::SaveGraphBtnClick()
{
    CurrProcGuard guard(Blocks::SaveGraphBtnClick);
    platform::FileRequest request;
    request.Title = QStringLiteral("Save this chart to a file");
    // BMP is listed first and is the default suffix.
    request.Filter = QStringLiteral("BMP image (*.BMP *.bmp);;PNG image (*.png)");
    request.DefaultSuffix = QStringLiteral("BMP");
    // The proposed name is built from the last file name; its folder opens the dialog.
    const QString proposed = ProposedChartFileName(State.LastFileName);
    request.Folder = QFileInfo(proposed).absolutePath();
    request.FileName = proposed;
    const QString name = platform::ui().saveFileName(request);
    // An empty name means the dialog was cancelled.
    if (name.isEmpty())
        return;
    // Conversion to RGB32 removes any alpha channel before saving.
    const QImage picture = RenderChart().convertToFormat(QImage::Format_RGB32);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file as it was.
    QSaveFile file(name);
    // ChartFileFormat picks the format from the chosen name. A failure to open, write or commit
    // throws with the path in native separators.
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, ChartFileFormat(name).constData()) ||
        !file.commit())
        throw std::runtime_error(QStringLiteral("The chart could not be written to \"%1\".")
                                     .arg(QDir::toNativeSeparators(name))
                                     .toStdString());
}
