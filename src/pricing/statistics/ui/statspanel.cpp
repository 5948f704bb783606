/*
 * Puts the statistics of the selected tree node on the Stats page. StartCalcThread hands the main
 * state and that node to a TStatsRunner, then shows "Calculating..." in place of the scroll box.
 * The runner's ResultReady signal brings the result to ShowResult, which copies texts, visibility
 * and colours into the labels kept by name in labels_. It then has the free function
 * ArrangeStatsLabels place them, and reveals the scroll box. Resizes of the scroll box's viewport,
 * caught by eventFilter, lay the labels out again with the coin flag of the last result.
 */
#include "pricing/statistics/ui/statspanel.h"

#include <QBoxLayout>
#include <QColor>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "core/model/blocks.h"
#include "core/model/currproc.h"

// Each label named in StatsLabelSpecs is created in content and filed in labels_ under that name.
// Label45 is the exception: it reuses the label passed in, so its text set elsewhere is kept. Only
// the labels created here get the spec's object name and a bold caption.
TStatsPanel::TStatsPanel(tMainState &state, QWidget *page, QScrollArea *scrollBox, QWidget *content, QLabel *label45)
    : QObject(page), StatsScrollBox(scrollBox), s_(state), page_(page), content_(content)
{
    setObjectName(QStringLiteral("StatsPanel"));
    Runner = new TStatsRunner(this);
    Runner->setObjectName(QStringLiteral("StatsRunner"));
    // Results arrive only through this connection; ShowResult has no other caller in this file.
    connect(Runner, &TStatsRunner::ResultReady, this, &TStatsPanel::ShowResult);

    CalculatingLabel = new QLabel(QStringLiteral("Calculating..."), page);
    CalculatingLabel->setObjectName(QStringLiteral("Label49"));
    CalculatingLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    CalculatingLabel->setContentsMargins(0, 24, 0, 0);
    QFont big = CalculatingLabel->font();
    big.setPixelSize(16);
    big.setBold(true);
    CalculatingLabel->setFont(big);
    CalculatingLabel->hide();
    // With a box layout the label goes first, with stretch 1, above the scroll box; with any other
    // layout it is only parented to the page.
    if (auto *box = qobject_cast<QBoxLayout *>(page->layout()))
        box->insertWidget(0, CalculatingLabel, 1);

    // The labels are placed by hand, one under another.
    delete content->layout();
    ColumnLine = new QFrame(content);
    ColumnLine->setObjectName(QStringLiteral("Line1"));
    ColumnLine->setFrameShape(QFrame::VLine);
    ColumnLine->setFrameShadow(QFrame::Sunken);
    ColumnLine->hide();
    for (const tStatsLabelSpec &spec : StatsLabelSpecs()) {
        const QString name = QString::fromLatin1(spec.Name);
        QLabel *l = name == QLatin1String("Label45") ? label45 : new QLabel(content);
        if (l != label45) {
            l->setObjectName(name);
            if (spec.Caption) {
                l->setText(QString::fromLatin1(spec.Caption));
                QFont bold = l->font();
                bold.setBold(true);
                l->setFont(bold);
            }
        }
        // For label45 this moves it into content; the labels created above already have that
        // parent.
        l->setParent(content);
        labels_.insert(name, l);
    }
    // NextSeriesLabel is blank unless maintainer mode fills it: no empty line then.
    label45->setVisible(!label45->text().isEmpty());
    // The viewport's Resize events reach eventFilter, so the labels are laid out again whenever
    // the visible area changes size.
    scrollBox->viewport()->installEventFilter(this);
}

// Totaler.CalcNode is set when the run starts; the rest of Totaler is replaced only when
// ShowResult gets a result without an error. Hiding the scroll box keeps the previous run's labels
// off the page until RevealStatistics.
void TStatsPanel::StartCalcThread()
{
    CurrProcGuard guard(Blocks::StartCalcThread);
    Totaler.CalcNode = s_.SelectedTreeNode;
    CalculatingLabel->setText(QStringLiteral("Calculating..."));
    CalculatingLabel->show();
    StatsScrollBox->hide();
    Runner->Start(s_, s_.SelectedTreeNode);
}

void TStatsPanel::ShowResult(const std::shared_ptr<const tStatsResult> &result)
{
    // On an error the scroll box stays hidden and the labels and Totaler keep their old values;
    // only the text of the "Calculating..." label changes.
    if (!result->Error.isEmpty()) {
        CalculatingLabel->setText(QStringLiteral("The statistics could not be calculated:\n") + result->Error);
        return;
    }
    Totaler = result->Totals;
    coins_ = result->Coins;
    for (const tStatsLabelText &t : result->Labels) {
        // A name with no label in labels_ is skipped.
        QLabel *l = labels_.value(t.Name);
        if (!l)
            continue;
        l->setText(t.Text);
        l->setVisible(t.Visible);
        // A zero Color leaves the label's earlier style sheet in place. Any other value becomes a
        // #rrggbb CSS colour from QColor::name, which drops the alpha part.
        if (t.Color)
            l->setStyleSheet(QStringLiteral("color: %1").arg(QColor::fromRgba(t.Color).name()));
    }
    // coins_ is stored before this call, so later viewport resizes lay out the same way.
    ArrangeStatsLabels(coins_);
    RevealStatistics();
    Q_EMIT StatisticsShown();
}

void TStatsPanel::RevealStatistics()
{
    CalculatingLabel->hide();
    StatsScrollBox->show();
    page_->update();
}

void TStatsPanel::ArrangeStatsLabels(bool coins)
{
    // setGeometry and setMinimumSize below can resize the viewport, whose Resize event calls back
    // in through eventFilter; arranging_ turns that nested call away.
    if (arranging_)
        return;
    arranging_ = true;
    QHash<QString, tStatsLabelBox> boxes;
    for (auto it = labels_.cbegin(); it != labels_.cend(); ++it)
        boxes.insert(it.key(), {!it.value()->isHidden(), it.value()->sizeHint().height(), {}});
    tStatsArea area;
    area.ClientWidth = StatsScrollBox->viewport()->width();
    area.LineWidth = 2;
    // The page has the width of the Image page's panel beside it.
    area.PanelWidth = page_->width();
    const tStatsArrangement a = ::ArrangeStatsLabels(coins, area, boxes);
    int right = 0;
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
        QLabel *l = labels_.value(it.key());
        l->setVisible(it->Visible);
        if (!it->Visible)
            continue;
        l->setWordWrap(false);
        l->setGeometry(it->Rect);
        // right ends one past the rightmost pixel of any shown label: a rect at x 10 with width
        // 100 has right() 109, giving 110.
        right = std::max(right, it->Rect.right() + 1);
    }
    // "- or -" stands centred under the weight in grams.
    QLabel *grams = labels_.value(QStringLiteral("Label101"));
    QLabel *orLabel = labels_.value(QStringLiteral("Label113"));
    if (grams && orLabel && !orLabel->isHidden()) {
        orLabel->setAlignment(Qt::AlignHCenter);
        // The "or" label gets the larger of its own and the grams label's hint width, so its
        // centred text has at least the grams label's width to centre in.
        orLabel->setFixedWidth(std::max(grams->sizeHint().width(), orLabel->sizeHint().width()));
    }
    // The column line spans the taller of the two heights: an arrangement 300 high in a 450-pixel
    // viewport gives a 450-pixel line.
    const int height = std::max(a.Height, StatsScrollBox->viewport()->height());
    ColumnLine->setVisible(a.ColumnLineVisible);
    ColumnLine->setGeometry(a.ColumnLineX, 0, area.LineWidth, height);
    // For coins the minimum width is 0, so no width is forced on the scroll area. For paper money
    // the content is at least as wide as the rightmost label.
    content_->setMinimumSize(coins ? 0 : right, a.Height);
    arranging_ = false;
}

bool TStatsPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only the viewport's Resize triggers a layout; every event still goes on to the base filter.
    if (event->type() == QEvent::Resize && watched == StatsScrollBox->viewport())
        ArrangeStatsLabels(coins_);
    return QObject::eventFilter(watched, event);
}
