/*
 * Runs the main window's series commands: the tree's context menu, the recent and favourite series
 * menus, the theme panel and theme setup window, a credit picture that slides in at the bottom of
 * the tree area, and a callout pointing at the Pricing tab. Everything acts on the shared f_.State
 * and reports changes through its Events signals, which the constructor also subscribes to. The
 * constructor wires the menu, themes and credit picture before filling the menus and creating the
 * callout. The credit picture's slide-out and slide-in share one animation, chained by the
 * slidingOut_ flag and the animation's finished handler.
 */
#include "browse/series/ui/seriescommands.h"
#include "core/model/currproc.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTabWidget>
#include <QVariantAnimation>

#include "core/model/seriestree.h"
#include "core/collection/ui/filetoopenform.h"
#include "browse/shell/pageswitch.h"
#include "browse/series/seriesedit.h"
#include "browse/series/themes.h"
#include "browse/shell/ui/mainform.h"
#include "browse/shell/ui/mainwidgets.h"
#include "browse/series/ui/newfolderform.h"
#include "browse/tree/ui/seriestreeview.h"
#include "browse/series/ui/themeform.h"
#include "browse/series/ui/themepanel.h"

// The callout: a rounded box with its pointer at the bottom and a ring
// below it around the Pricing tab. It lets clicks through to the tab.
class TUserSeriesPopup : public QWidget {
public:
    // Sizes the box from the wrapped text. For example, if heightForWidth(396) gives 100,
    // BoxHeight is max(79, 108) = 108, the widget is 108 + 20 + 34 = 162 tall, and the label fills
    // (10, 4, 396, 100).
    explicit TUserSeriesPopup(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("UserSeries_Popup"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        HintText = new QLabel(UserSeriesHintText, this);
        HintText->setObjectName(QStringLiteral("Label140"));
        HintText->setWordWrap(true);
        HintText->setStyleSheet(QStringLiteral("color: red; font-size: 15px;"));
        // Polishing first applies the style sheet's 15px font, so the heightForWidth below
        // measures the text in the font it is actually drawn in.
        HintText->ensurePolished();
        // The box is as tall as the whole text needs at its width, whatever
        // the font the system gives.
        const int textWidth = Width - 20;
        BoxHeight = std::max(MinBoxHeight, HintText->heightForWidth(textWidth) + 8);
        resize(Width, BoxHeight + PointerHeight + RingHeight);
        HintText->setGeometry(10, 4, textWidth, BoxHeight - 8);
        PricingTabRing = new QWidget(this);
        PricingTabRing->setObjectName(QStringLiteral("RoundRect1"));
        // Centres the ring under the pointer's tip. With integer division, x = 15 - 32 + 16 = -1,
        // so the ring's middle sits at -1 + 32 = 31, next to the tip at 15 + 16.5 = 31.5. The ring
        // fills the last 34 pixels of the widget's height.
        PricingTabRing->setGeometry(PointerX - RingWidth / 2 + PointerWidth / 2, height() - RingHeight, RingWidth,
                                RingHeight);
        hide();
    }
    static constexpr int Width = 416;
    static constexpr int MinBoxHeight = 79;
    static constexpr int PointerHeight = 20;
    // Set once by the constructor; paintEvent uses it for the box, the pointer's top and the
    // gradient's span.
    int BoxHeight = MinBoxHeight;
    static constexpr int PointerWidth = 33;
    static constexpr int PointerX = 15;
    static constexpr int RingWidth = 64;
    static constexpr int RingHeight = 34;
    QLabel *HintText = nullptr;
    QWidget *PricingTabRing = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor crimson(220, 20, 60);
        QPainterPath box;
        // The half-pixel offset puts the 1-pixel outline on pixel centres, so it draws sharp.
        box.addRoundedRect(QRectF(0.5, 0.5, width() - 1, BoxHeight), 10, 10);
        QPainterPath pointer;
        const double top = BoxHeight;
        // The pointer starts one pixel inside the box, so the union below has no gap between them
        // and the outline runs round both as one shape.
        pointer.moveTo(PointerX, top - 1);
        pointer.lineTo(PointerX + PointerWidth / 2.0, top + PointerHeight);
        pointer.lineTo(PointerX + PointerWidth, top - 1);
        pointer.closeSubpath();
        // The gradient spans only the box; the pointer below it takes the end colour, because a
        // gradient pads past its end.
        QLinearGradient fill(0, 0, 0, BoxHeight);
        fill.setColorAt(0, QColor(0xFF, 0xC8, 0xC8));
        fill.setColorAt(1, QColor(0xF0, 0xF0, 0xF0));
        p.setPen(QPen(crimson, 1));
        p.setBrush(fill);
        p.drawPath(box.united(pointer));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(crimson, 3));
        // The ring child draws nothing of its own, so the popup strokes it here. The inset of half
        // the 3-pixel pen keeps the stroke inside the ring's rectangle.
        p.drawRoundedRect(QRectF(PricingTabRing->geometry()).adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);
    }
};

namespace {

// The credit pictures: 0 the general one, 1 and 3 those of particular
// countries (2 is kept for another). Drawn here: a small card with the
// catalogue's emblem, in the colours of its kind.
QPixmap CreditPicture(int index, QSize size)
{
    // Raises each side to at least 3 by 2, so a zero size still yields a pixmap to paint on.
    QPixmap pm(size.expandedTo(QSize(3, 2)));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colors[] = {QColor(40, 90, 160), QColor(150, 40, 40), QColor(60, 120, 60), QColor(130, 90, 20)};
    // Index 2 takes the green entry. Any index below 0 or above 3 falls back to the first or last
    // colour.
    const QColor base = colors[std::clamp(index, 0, 3)];
    const QRectF r = QRectF(pm.rect()).adjusted(1, 1, -1, -1);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, base.lighter(160));
    g.setColorAt(1, base);
    p.setPen(QPen(base.darker(150), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(r, r.height() / 8, r.height() / 8);
    // The emblem: a coin with a star for the countries' own pictures.
    const double d = r.height() * 0.6;
    // The coin is 60% of the card's height, set in by 20% of the height and centred vertically. A
    // 50-pixel card gets a 30-pixel coin starting 10 pixels from the left.
    const QRectF coin(r.left() + r.height() * 0.2, r.center().y() - d / 2, d, d);
    p.setBrush(QColor(230, 190, 80));
    p.setPen(QPen(QColor(150, 110, 30), 1));
    p.drawEllipse(coin);
    if (index != 0) {
        QPolygonF star;
        // Ten points 36° apart, starting straight up, alternating between an outer radius of
        // 0.45·d and an inner one of 0.2·d. With d = 30 these are 13.5 and 6 pixels.
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double rad = (i % 2 ? 0.2 : 0.45) * d;
            star << coin.center() + QPointF(std::cos(a) * rad, std::sin(a) * rad);
        }
        p.setBrush(QColor(150, 110, 30));
        p.drawPolygon(star);
    }
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    // The text box runs from just right of the coin to near the card's right edge, over the full
    // height.
    const QRectF text(coin.right() + r.height() * 0.1, r.top(), r.right() - coin.right() - r.height() * 0.15,
                      r.height());
    const QString words = index == 0 ? QStringLiteral("Catalogue data") : QStringLiteral("Catalogue partner");
    // The longest word must fit the room beside the coin, or centring cuts
    // it at both ends; a narrow tree gets a smaller font.
    for (int px = std::max(6, static_cast<int>(r.height() / 5)); px >= 6; --px) {
        font.setPixelSize(px);
        const QRectF need = QFontMetricsF(font).boundingRect(text, Qt::AlignCenter | Qt::TextWordWrap, words);
        if (need.width() <= text.width() && need.height() <= text.height())
            break;
    }
    p.setFont(font);
    p.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, words);
    return pm;
}

} // namespace

// The menu fill calls below give both menus their contents, or their disabled empty notices,
// before any state event arrives.
TSeriesCommands::TSeriesCommands(TMainForm &form) : QObject(&form), f_(form)
{
    ConnectSeriesMenu();
    InstallThemes();
    BuildCreditPicture();

    tMainState &s = f_.State;
    // ---- Recent and favourite series ----
    QObject::connect(s.Events.get(), &tStateEvents::BuildFavoritesMenu, this, [this] { BuildFavoritesMenu(); });
    QObject::connect(s.Events.get(), &tStateEvents::ClearRecentSeriesMenu, this, [this] { ClearRecentSeriesMenu(); });
    ClearRecentSeriesMenu();
    BuildFavoritesMenu();

    // ---- The callout and the credit picture ----
    UserSeries_Popup = new TUserSeriesPopup(&f_);

    // While the welcome window is open it stays in front of the main window.
    f_.installEventFilter(this);
}

// ---------------------------------------------------------------------------
// The series menu

void TSeriesCommands::ConnectSeriesMenu()
{
    QMenu *menu = f_.RightMenu;
    // Looks up the menu's actions by object name. The paired commands share one handler each, told
    // apart by the bool flag.
    auto action = [menu](const char *name) { return menu->findChild<QAction *>(QString::fromLatin1(name)); };
    connect(action("Properties1"), &QAction::triggered, this, [this] { Properties1Click(false); });
    connect(action("Addanewseries1"), &QAction::triggered, this, [this] { Properties1Click(true); });
    connect(action("Sortsubseriesalphabetically1"), &QAction::triggered, this,
            [this] { Sortsubseriesalphabetically1Click(false); });
    connect(action("SortsubseriesByDate1"), &QAction::triggered, this,
            [this] { Sortsubseriesalphabetically1Click(true); });
    connect(action("Deletethisfolder1"), &QAction::triggered, this, [this] { Deletethisfolder1Click(false); });
    connect(action("Emptythisfolder1"), &QAction::triggered, this, [this] { Deletethisfolder1Click(true); });
    // The root holds the whole tree: it can be emptied, never deleted.
    QAction *del = action("Deletethisfolder1");
    // Rechecks the current selection each time the menu opens: with no node selected, or with the
    // root selected, Delete is disabled.
    connect(menu, &QMenu::aboutToShow, this, [this, del] {
        const tnodeinfo *n = f_.State.SelectedTreeNode;
        del->setEnabled(n && n->ParentNode);
    });
}

// The dialog is created on first use, parented to the main form, and reused on later calls.
TNewFolder_Form *TSeriesCommands::NewFolderForm()
{
    if (!newFolderForm_)
        newFolderForm_ = new TNewFolder_Form(f_.State, &f_);
    return newFolderForm_;
}

// The shared follow-up after any change to the tree's structure or properties: node dates first,
// then the visible-node count and port assignment, then the selection and caption notices.
void TSeriesCommands::AfterTreeChange()
{
    tMainState &s = f_.State;
    CalcNodeDates(s);
    Q_EMIT s.Events->CalcVisibleNodes();
    f_.SeriesTree->Tree().AssignNodePorts();
    Q_EMIT s.Events->SeriesSelected();
    Q_EMIT s.Events->SetMainCaption();
}

void TSeriesCommands::Properties1Click(bool addNew)
{
    tMainState &s = f_.State;
    tnodeinfo *selected = s.SelectedTreeNode;
    if (s.StructureLoadActive || !selected)
        return;  // a structure load is adding series; it must finish first
    TNewFolder_Form *dialog = NewFolderForm();
    dialog->Prepare(addNew);
    dialog->raise();
    // The dialog is modal, so the selection is checked again after it closes. A cancel, or a
    // selection cleared meanwhile, ends the command without changes.
    if (dialog->exec() != QDialog::Accepted || !s.SelectedTreeNode)
        return;
    const tSeriesProperties values = dialog->Values();
    tnodeinfo *node = s.SelectedTreeNode;
    if (addNew) {
        // The random source is passed in as a function; bounded gives a value from 0 to
        // UserSeriesRange - 1.
        const int number =
            NewUserSeriesNumber(s, [] { return static_cast<int>(QRandomGenerator::global()->bounded(UserSeriesRange)); });
        node = AddNewSeries(s, node, dialog->InsideChosen(), number, values.Name);
    }
    // The last argument is true only for the root node, which has no parent.
    ApplySeriesProperties(*node, values, !node->ParentNode);
    // Only an edited series offers to copy its properties to its subseries; a newly added one has
    // none yet.
    if (!addNew)
        AskCopyToSubseries(*node);
    s.DataModified = true;
    if (addNew) {
        // A new series becomes the selection and is scrolled into view before the follow-up
        // notices go out.
        s.SelectedTreeNode = node;
        f_.SeriesTree->Tree().MakeTreeNodeVisible(node);
    }
    AfterTreeChange();
}

void TSeriesCommands::Sortsubseriesalphabetically1Click(bool byDate)
{
    tMainState &s = f_.State;
    if (s.StructureLoadActive || !s.SelectedTreeNode)
        return;
    // When the sort reports false, the tree is left as it was and nothing is redrawn.
    if (!SortSubseries(s, *s.SelectedTreeNode, byDate))
        return;
    Q_EMIT s.Events->CalcVisibleNodes();
    f_.SeriesTree->Tree().AssignNodePorts();
    f_.SeriesTree->Tree().RenderTree();
    f_.StatusLabel->clear();
}

void TSeriesCommands::Deletethisfolder1Click(bool emptyOnly)
{
    tMainState &s = f_.State;
    if (s.StructureLoadActive)
        return;
    // Emptying keeps the folder itself, so the favourites menu is rebuilt only after a real
    // delete.
    if (DeleteThisFolder(s, emptyOnly) && !emptyOnly)
        BuildFavoritesMenu();  // a favourite may have gone with the series
}

// ---------------------------------------------------------------------------
// Themes

void TSeriesCommands::BuildThemePanel()
{
    // The panel is built once; repeated calls do nothing.
    if (ThemePanel)
        return;
    ThemePanel = new TThemePanel(f_.State, f_.ThemesContent);
    // A theme row picks a series the same way the tree does: it sets the selection, shows the
    // node, then notifies.
    ThemePanel->SelectSeries = [this](tnodeinfo *node) {
        f_.State.SelectedTreeNode = node;
        f_.SeriesTree->Tree().MakeTreeNodeVisible(node);
        Q_EMIT f_.State.Events->SeriesSelected();
    };
}

void TSeriesCommands::SetupThemesBox()
{
    if (ThemePanel)
        ThemePanel->SetupThemesBox();
}

std::vector<QWidget *> TSeriesCommands::NamedThemeRows() const
{
    // Before the panel exists there are no rows to report.
    return ThemePanel ? ThemePanel->NamedThemeRows() : std::vector<QWidget *>{};
}

void TSeriesCommands::InstallThemes()
{
    tMainState &s = f_.State;
    // Runs after a recount and after new theme names were read.
    QObject::connect(s.Events.get(), &tStateEvents::RefreshThemeButtons, this, [this] {
        // Refresh signals that arrive before the panel is built are ignored.
        if (!ThemePanel)
            return;
        ThemePanel->RefreshThemeButtons();
        f_.PlaceThemeButtons();
    });

    // The constructor calls this once, so the menu gets a single separator and a single Theme
    // setup item, at its end.
    ThemeSetupAction = new QAction(QStringLiteral("Theme setup"), f_.FavoritesMenu);
    ThemeSetupAction->setObjectName(QStringLiteral("MenuItem1"));
    f_.FavoritesMenu->addSeparator();
    f_.FavoritesMenu->addAction(ThemeSetupAction);
    connect(ThemeSetupAction, &QAction::triggered, this, &TSeriesCommands::ThemeSetupClick);
}

void TSeriesCommands::ThemeSetupClick()
{
    // Created on first use. Its callback lays the main form out again for the currently selected
    // kind.
    if (!ThemeForm)
        ThemeForm = new TThemeForm(f_.State, [this] { f_.LayoutMainForm(f_.SelectedIsPaper()); }, &f_);
    // Centred over the main window on every request, also when it was already open.
    const QRect main = f_.geometry();
    ThemeForm->move(main.x() + (main.width() - ThemeForm->width()) / 2,
                    main.y() + (main.height() - ThemeForm->height()) / 2);
    ThemeForm->show();
    ThemeForm->raise();
    ThemeForm->activateWindow();
}

// ---------------------------------------------------------------------------
// Recent and favourite series

void TSeriesCommands::FillSeriesMenu(QMenu *menu, const std::vector<tSeriesMenuItem> &items, const QString &empty)
{
    // clear deletes the menu's own actions, and their connections go with them, so refilling never
    // stacks up old handlers.
    menu->clear();
    // Each item selects its series by number when clicked; the notice of an
    // empty menu shares the handler, and its number selects nothing.
    auto add = [this, menu](const QString &text, int coinType) {
        QAction *a = menu->addAction(text);
        connect(a, &QAction::triggered, this, [this, coinType] { RecentSeriesMenuClick(coinType); });
        return a;
    };
    for (const tSeriesMenuItem &item : items)
        add(item.Text, item.CoinType);
    if (items.empty())
        add(empty, 0)->setEnabled(false);
}

void TSeriesCommands::AddRecent()
{
    CurrProcGuard guard(14700);
    // With no selected node the list is unchanged, but the menu is still refilled from it.
    if (const tnodeinfo *n = f_.State.SelectedTreeNode)
        Recent.Add(*n);
    FillSeriesMenu(f_.RecentSeriesMenu, Recent.Items, NoRecentSeriesText);
}

void TSeriesCommands::ClearRecentSeriesMenu()
{
    Recent.Clear();
    FillSeriesMenu(f_.RecentSeriesMenu, Recent.Items, NoRecentSeriesText);
}

void TSeriesCommands::BuildFavoritesMenu()
{
    CurrProcGuard guard(14800);
    FillSeriesMenu(f_.FavoriteSeriesMenu, FavoriteItems(f_.State), NoFavoriteSeriesText);
}

void TSeriesCommands::RecentSeriesMenuClick(int coinType)
{
    CurrProcGuard guard(22400);
    tnodeinfo *node = SeriesOfMenuItem(f_.State, coinType);
    // The menu item holds only a number, so its series is looked up again when clicked.
    if (!node)
        return;  // its series was deleted meanwhile
    // Switches to the Series page before selecting the node, so the selection notice arrives with
    // the tree page showing.
    f_.PageTabs->setCurrentIndex(PageSeries);
    f_.State.SelectedTreeNode = node;
    Q_EMIT f_.State.Events->SeriesSelected();
}

// ---------------------------------------------------------------------------
// The credit picture

QWidget *TSeriesCommands::TreeArea() const
{
    return f_.SeriesTree->TreeLayout();
}

void TSeriesCommands::BuildCreditPicture()
{
    // The label is a child of the tree area and starts hidden at y = area height, just below the
    // visible part. Its Tag property mirrors Credit.Tag after each change.
    AdminImage = new QLabel(TreeArea());
    AdminImage->setObjectName(QStringLiteral("AdminImage"));
    AdminImage->setProperty("Tag", CreditNone);
    AdminImage->setScaledContents(true);
    AdminImage->setCursor(Qt::PointingHandCursor);
    AdminImage->installEventFilter(this);
    AdminImage->move(0, TreeArea()->height());
    AdminImage->hide();
    AdminAnimation = new QVariantAnimation(AdminImage);
    AdminAnimation->setObjectName(QStringLiteral("AdminAnimation"));
    // Every slide animates only the label's y over 400 ms.
    AdminAnimation->setDuration(400);
    AdminAnimation->setEasingCurve(QEasingCurve::InQuad);
    connect(AdminAnimation, &QVariantAnimation::valueChanged, AdminImage,
            [this](const QVariant &y) { AdminImage->move(AdminImage->x(), y.toInt()); });
    connect(AdminAnimation, &QVariantAnimation::finished, this, [this] {
        // Only a forward run begun as a slide-out chains on to the next picture. A slide-in (a
        // backward run) ends without further action.
        if (AdminAnimation->direction() == QAbstractAnimation::Forward && slidingOut_) {
            slidingOut_ = false;
            NextAdminImage();
        }
    });
}

void TSeriesCommands::ShowCountryCredit()
{
    const tnodeinfo *n = f_.State.SelectedTreeNode;
    if (!n)
        return;
    AdminImage->raise();
    const int areaHeight = TreeArea()->height();
    // In view means shown with its top above the area's bottom edge.
    const bool inView = AdminImage->isVisible() && areaHeight > AdminImage->y();
    // The global-scope call reaches the free function of the same name, which decides from Credit
    // and the node's country whether to stay, show the next picture or slide the current one out.
    const tCreditStep step = ::ShowCountryCredit(Credit, CoinTypeToCountry(n->CoinType), inView);
    AdminImage->setProperty("Tag", Credit.Tag);
    if (step == tCreditStep::Stay)
        return;
    if (step == tCreditStep::Next) {
        NextAdminImage();
        return;
    }
    // Stopping first lets the new start and end values take effect from the beginning. With an
    // area 600 high and a picture 80 high, the slide-out runs y from 520 to 600.
    AdminAnimation->stop();
    slidingOut_ = true;
    AdminAnimation->setDirection(QAbstractAnimation::Forward);
    AdminAnimation->setStartValue(areaHeight - AdminImage->height());
    AdminAnimation->setEndValue(areaHeight);
    AdminAnimation->start();
}

void TSeriesCommands::NextAdminImage()
{
    AdminImage->raise();
    const QWidget *area = TreeArea();
    const tCreditShow show = NextCreditPicture(Credit);
    // When the credit state has no picture to show, the label is left where it is.
    if (!show.Show)
        return;  // the picture stays out of view
    const int w = CreditPictureWidth(area->width());
    const int h = CreditPictureHeight(area->width());
    // Placed at the area's right edge, just below its bottom, at the size worked out from the
    // area's width. The pixmap is drawn at exactly that size.
    AdminImage->setGeometry(area->width() - w, area->height(), w, h);
    AdminImage->setPixmap(CreditPicture(show.Picture, QSize(w, h)));
    if (show.Shadow) {
        auto *shadow = new QGraphicsDropShadowEffect;
        shadow->setColor(QColor(0, 0, 0, 160));
        shadow->setBlurRadius(8);
        // setGraphicsEffect takes ownership and deletes any earlier effect, so a new effect can be
        // made on each call.
        AdminImage->setGraphicsEffect(shadow);
    } else if (show.Glow) {
        auto *glow = new QGraphicsDropShadowEffect;
        glow->setColor(QColor(255, 215, 0));
        glow->setOffset(0, 0);
        glow->setBlurRadius(12);
        AdminImage->setGraphicsEffect(glow);
    } else {
        AdminImage->setGraphicsEffect(nullptr);
    }
    AdminImage->setProperty("Tag", Credit.Tag);
    AdminImage->show();
    AdminAnimation->stop();
    slidingOut_ = false;
    // Run backwards: from below the area up into view.
    AdminAnimation->setStartValue(area->height() - h);
    AdminAnimation->setEndValue(area->height());
    AdminAnimation->setDirection(QAbstractAnimation::Backward);
    AdminAnimation->start();
}

void TSeriesCommands::AdminImageClick()
{
    // A click stops any slide and drops the picture straight below the area, then records the
    // dismissal in the credit state.
    AdminAnimation->stop();
    AdminImage->move(AdminImage->x(), TreeArea()->height());
    DismissCreditPicture(Credit);
    AdminImage->setProperty("Tag", Credit.Tag);
}

// ---------------------------------------------------------------------------
// The callout

void TSeriesCommands::ShowUserSeriesHint()
{
    // Hidden whenever the hint is not wanted or the Pricing tab is not shown.
    if (!UserSeriesHintVisible(f_.State) || !f_.PageTabs->isTabVisible(PagePricing)) {
        UserSeries_Popup->hide();
        return;
    }
    // The ring goes round the Pricing tab, the box above it.
    const QRect tab = f_.PageTabs->tabBar()->tabRect(PagePricing);
    const QPoint centre = f_.PageTabs->tabBar()->mapTo(&f_, tab.center());
    const QRect ring = UserSeries_Popup->PricingTabRing->geometry();
    // Moves the popup so the ring's centre lands on the tab's centre in main-form coordinates.
    // With the ring's centre at x 30 and the tab's centre at x 300, the popup goes to x 270.
    UserSeries_Popup->move(centre.x() - ring.center().x(), centre.y() - ring.center().y());
    UserSeries_Popup->raise();
    UserSeries_Popup->show();
}

// ---------------------------------------------------------------------------

bool TSeriesCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == AdminImage && event->type() == QEvent::MouseButtonPress) {
        AdminImageClick();
        // Handled here and consumed, so the label itself never sees the press.
        return true;
    }
    // When the main window is activated while the open-file window is in use, every visible one is
    // raised above it. The event itself still passes on.
    if (watched == &f_ && event->type() == QEvent::WindowActivate && f_.State.FileToOpenInUse) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && qobject_cast<TFileToOpenForm *>(w))
                w->raise();
    }
    return QObject::eventFilter(watched, event);
}
