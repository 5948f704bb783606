/*
 * Shows the catalogue entries on five tabbed lists beside a painted globe, and adds the chosen
 * entries to the collection or goes to their series. Clicks, keys, tab changes, showing the window
 * and reactivating it all end in UpdateSelection. It reads the current entry, sets the button,
 * notes, title text and coordinates, and hands over to ShowLocation. That either snaps globe, flag
 * and title into place, or starts the flag slide, a freshly built title slide and a globe turn
 * built by StartTurn. WorldMode and StepMark carry the turn's progress between these methods and
 * the turn's finished handler, and CloseBlocked keeps the form open while an add runs.
 */
#include "browse/countries/ui/countryform.h"

#include <QCloseEvent>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QSequentialAnimationGroup>
#include <QTabWidget>

#include "core/catalogue/globe.h"
#include "browse/tree/ui/treeimages.h"

namespace {

// The left panel holds the globe, the flag in its upper left corner and
// the title along its bottom.
constexpr int PanelSize = 400;
// Room for the five tabs side by side.
constexpr int WindowWidth = 930;
// Lower edge of the title inside the 400-pixel panel; PlaceTitle sets the label's top to this
// minus its height, so a taller title grows upward.
constexpr int TitleBottom = 395;
// The globe is 300 pixels square, placed at x (400 - 300) / 2 = 50 and y 40 in the panel.
constexpr int GlobeSize = 300;
constexpr QPoint FlagHome(7, 7);
// x 410 lies past the panel's 400-pixel width, so the flag label, a child of the panel, starts out
// of view and slides in from the right.
constexpr QPoint FlagStart(410, 7);
// Each stage of a turn takes this long, so a turn of five stages lasts half a second.
constexpr int StepMs = 100;       // one turning step
constexpr int SpinMs = 5000;      // one turn of the spinning globe
constexpr int FlagSlideMs = 400;
constexpr int TitleSlideMs = 200;

// Loaded on the first call and shared by every later paint, so the map is built only once.
const QImage &Texture()
{
    static const QImage map = WorldTexture();
    return map;
}

// The stored texts break lines with carriage returns (alone or before a
// line feed); labels and buttons break on "\n".
QString ShownText(const QString &text)
{
    // "\r\n" must be replaced before a lone "\r"; the other order would turn "A\r\nB" into
    // "A\n\nB" with an empty line. With this order "A\r\nB" and "A\rB" both become "A\nB".
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

// ---- TGlobeView ----

TGlobeView::TGlobeView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Globe"));
    // The widget paints no background of its own, so the dark panel shows wherever the drawn globe
    // image leaves pixels uncovered.
    setAttribute(Qt::WA_TranslucentBackground);
}

// The three single-angle setters are the write side of the AngleX/Y/Z properties that the form's
// property animations drive; each one schedules a repaint.
void TGlobeView::SetAngleX(double v)
{
    angles_.X = v;
    update();
}

void TGlobeView::SetAngleY(double v)
{
    angles_.Y = v;
    update();
}

void TGlobeView::SetAngleZ(double v)
{
    angles_.Z = v;
    update();
}

void TGlobeView::SetAngles(const tGlobeAngles &a)
{
    angles_ = a;
    update();
}

void TGlobeView::SetPinVisible(bool visible)
{
    pin_ = visible;
    update();
}

void TGlobeView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The globe is drawn as the largest square that fits, centred in the widget.
    const int size = std::min(width(), height());
    // Folds Y into the range -180 to 180 as a longitude. For example, Y 200 gives (740 mod 360) -
    // 180 = -160, and Y 10 gives 190 - 180 = 10.
    const double lon = std::fmod(angles_.Y + 540.0, 360.0) - 180.0;
    const double lat = std::clamp(GlobeCentreLatitude(angles_), -90.0, 90.0);
    const QPoint origin((width() - size) / 2, (height() - size) / 2);
    p.drawImage(origin, RenderGlobe(Texture(), size, lat, lon));
    if (!pin_)
        return;
    // The pin stands on the globe's centre with its lower tip.
    const QPointF tip(width() / 2.0, height() / 2.0);
    // The pin outline runs from the tip up to the left, follows 220 degrees of an 18-pixel circle
    // centred 25 pixels above the tip, and closes back to the tip; the white dot is drawn at that
    // circle's centre.
    QPainterPath pin;
    pin.moveTo(tip);
    pin.lineTo(tip + QPointF(-7, -16));
    pin.arcTo(QRectF(tip.x() - 9, tip.y() - 34, 18, 18), 200, -220);
    pin.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(210, 30, 30));
    p.drawPath(pin);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(tip.x(), tip.y() - 25), 3, 3);
}

// ---- TCountryForm ----

TCountryForm::TCountryForm(tMainState &state, std::vector<tCountryItem> items, tNavigationSteps &nav, QWidget *parent)
    : QDialog(parent), s(state), nav_(nav)
{
    // The form is built in this order: panel, tabs, notes, buttons and animations, then the filled
    // lists. The tab-change handler is connected last, so setting the first tab does not trigger a
    // refresh.
    setObjectName(QStringLiteral("CountryForm"));
    setWindowTitle(CountryFormCaption);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The form deletes itself once it is closed; reject also queues it for deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(WindowWidth, 470);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("GlobePanel"));
    panel->setGeometry(0, 0, PanelSize, PanelSize);
    panel->setAutoFillBackground(true);
    QPalette dark = panel->palette();
    dark.setColor(QPalette::Window, QColor(12, 16, 32));
    dark.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(dark);
    Globe = new TGlobeView(panel);
    Globe->setGeometry((PanelSize - GlobeSize) / 2, 40, GlobeSize, GlobeSize);
    FlagImage = new QLabel(panel);
    FlagImage->setObjectName(QStringLiteral("FlagImage"));
    FlagImage->setGeometry(QRect(FlagHome, QSize(100, 50)));
    TitleLabel = new QLabel(panel);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    QFont titleFont = TitleLabel->font();
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    TitleLabel->setFont(titleFont);
    TitleLabel->setPalette(dark);

    TabControl1 = new QTabWidget(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    // The tab area starts 8 pixels right of the panel and is 930 - 400 - 15 = 515 pixels wide; the
    // notes and the add button share that left edge.
    TabControl1->setGeometry(PanelSize + 8, 7, WindowWidth - PanelSize - 15, 300);
    // All five tabs stay in view, narrowed to fit rather than scrolled.
    TabControl1->setUsesScrollButtons(false);
    TabControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 0px; padding: 4px 9px; }"));
    const std::array<const char *, ExplorerTabCount> names{"cListBox", "pListBox", "eListBox", "fListBox", "rListBox"};
    const std::array<QString, ExplorerTabCount> captions{QStringLiteral("Coins"), QStringLiteral("Paper money"),
                                                         QStringLiteral("Exonumia"), QStringLiteral("Fantasy"),
                                                         QStringLiteral("Regions")};
    for (int tab = 0; tab < ExplorerTabCount; ++tab) {
        auto *list = new QListWidget;
        list->setObjectName(QLatin1String(names[static_cast<size_t>(tab)]));
        // Only the regions list is limited to one entry; the other lists allow several entries to
        // be added at once.
        list->setSelectionMode(tab == RegionsTab ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
        list->setIconSize(QSize(40, 20));
        // Every list, not only the coins list, sends its key presses through eventFilter to
        // cListBoxKeyDown.
        list->installEventFilter(this);
        TabControl1->addTab(list, captions[static_cast<size_t>(tab)]);
        ListBoxArray[static_cast<size_t>(tab)] = list;
        // A click always animates the move, even onto the entry already shown.
        connect(list, &QListWidget::itemClicked, this, [this] { UpdateSelection(true); });
    }
    cListBox = ListBoxArray[CoinsTab];
    pListBox = ListBoxArray[PaperTab];
    eListBox = ListBoxArray[ExonumiaTab];
    fListBox = ListBoxArray[FantasyTab];
    rListBox = ListBoxArray[RegionsTab];
    // Only the coins list reacts to a change of selection, to show the count of entries selected
    // in place of a title.
    connect(cListBox, &QListWidget::itemSelectionChanged, this, [this] { cListBoxChange(); });

    auto *notes = new QScrollArea(this);
    notes->setObjectName(QStringLiteral("NotesBox"));
    notes->setGeometry(PanelSize + 8, 314, WindowWidth - PanelSize - 15, 90);
    notes->setWidgetResizable(true);
    notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    NotesLabel = new QLabel;
    NotesLabel->setObjectName(QStringLiteral("NotesLabel"));
    NotesLabel->setWordWrap(true);
    NotesLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    NotesLabel->setMargin(4);
    notes->setWidget(NotesLabel);

    AddLocationBtn = new QPushButton(this);
    AddLocationBtn->setObjectName(QStringLiteral("AddLocationBtn"));
    AddLocationBtn->setGeometry(PanelSize + 8, 410, 190, 54);
    AddLocationBtn->setIconSize(QSize(32, 32));
    connect(AddLocationBtn, &QPushButton::clicked, this, [this] { AddLocationBtnClick(); });
    OKbutton = new QPushButton(QStringLiteral("Close"), this);
    OKbutton->setObjectName(QStringLiteral("OKbutton"));
    OKbutton->setGeometry(WindowWidth - 7 - 120, 410, 120, 54);
    OKbutton->setIcon(QIcon(TreeButtonImage(2)));
    OKbutton->setIconSize(QSize(32, 32));
    connect(OKbutton, &QPushButton::clicked, this, [this] { close(); });

    // Animations live as long as the window and are only ever started and
    // stopped, so a new selection simply replaces the turn under way.
    turn_ = new QSequentialAnimationGroup(this);
    // With WorldMode 1 the turn has only brought the globe upright, so it is reset to zero angles
    // and set spinning (mode 2), with the pin left hidden. Otherwise the globe now faces the
    // location, and the pin appears.
    connect(turn_, &QAbstractAnimation::finished, this, [this] {
        if (WorldMode == 1) {
            Globe->SetAngles({});
            WorldMode = 2;
            spin_->start();
        } else {
            StepMark = true;
            Globe->SetPinVisible(true);
        }
    });
    // Loops without end (-1) through Y from 0 to 360 every 5 seconds. Only StartTurn in mode 2 or
    // StopAnimations ends it.
    spin_ = new QPropertyAnimation(Globe, "AngleY", this);
    spin_->setStartValue(0.0);
    spin_->setEndValue(360.0);
    spin_->setDuration(SpinMs);
    spin_->setLoopCount(-1);
    flagSlide_ = new QPropertyAnimation(FlagImage, "pos", this);
    flagSlide_->setStartValue(FlagStart);
    flagSlide_->setEndValue(FlagHome);
    flagSlide_->setDuration(FlagSlideMs);
    // Left empty here; ShowLocation refills it for each new title.
    titleSlide_ = new QSequentialAnimationGroup(this);

    // Each list row's UserRole holds the entry's index in its tab's vector, so a row can be mapped
    // back to its entry.
    CountryItemList = SplitByTab(std::move(items));
    FillLists();
    // Signals stay blocked while the first tab is set, so nothing reacts to the change during
    // construction.
    TabControl1->blockSignals(true);
    TabControl1->setCurrentIndex(CoinsTab);
    TabControl1->blockSignals(false);
    // Gives every non-empty tab a current row without selecting it (NoUpdate), so switching to a
    // tab shows its first entry. Only the coins list also has its first item selected.
    for (QListWidget *list : ListBoxArray)
        if (list->count() > 0)
            list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    if (cListBox->count() > 0)
        cListBox->item(0)->setSelected(true);
    connect(TabControl1, &QTabWidget::currentChanged, this, [this] { TabControl1Change(); });
    // The globe has not reached a location yet; the first turn starts from showEvent.
    StepMark = false;
}

TCountryForm::~TCountryForm() = default;

QPixmap TCountryForm::FlagPicture(int index, QSize size) const
{
    // The flag is read from the resources as flag<index>.svg and rendered at the requested size. A
    // missing or unreadable file gives a null pixmap, so no flag is shown.
    QImageReader reader(QStringLiteral(":/explorer/flag%1.svg").arg(index));
    reader.setScaledSize(size);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

void TCountryForm::FillLists()
{
    QFont itemFont = font();
    itemFont.setPointSize(18);
    for (int tab = 0; tab < ExplorerTabCount; ++tab) {
        QListWidget *list = ListBoxArray[static_cast<size_t>(tab)];
        // Repaints are held off while a whole tab's items are added, and the list repaints once
        // afterwards.
        list->setUpdatesEnabled(false);
        const auto &entries = CountryItemList[static_cast<size_t>(tab)];
        for (size_t i = 0; i < entries.size(); ++i) {
            auto *item = new QListWidgetItem(QIcon(FlagPicture(entries[i].Flag, QSize(40, 20))), entries[i].Name, list);
            item->setFont(itemFont);
            item->setData(Qt::UserRole, static_cast<int>(i));
        }
        list->setUpdatesEnabled(true);
    }
}

QListWidget *TCountryForm::ActiveList() const
{
    // The tab index is clamped into 0..4, so a -1 from a tab widget without a current page still
    // gives a valid list.
    return ListBoxArray[static_cast<size_t>(std::clamp(TabControl1->currentIndex(), 0, ExplorerTabCount - 1))];
}

void TCountryForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first showing always animates the globe onto the current entry.
    UpdateSelection(true);
}

void TCountryForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Whenever the window becomes active again, its display is refreshed without animation. This
    // is skipped while an add runs; AddLocationBtnClick refreshes the display itself when it is
    // done.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !CloseBlocked)
        UpdateSelection(false);
}

void TCountryForm::TabControl1Change()
{
    // A tab change does not animate, unless a world-wide entry or a spinning globe forces the
    // animated path in UpdateSelection.
    UpdateSelection(false);
    ActiveList()->setFocus();
}

void TCountryForm::UpdateSelection(bool Animate)
{
    QListWidget *list = ActiveList();
    const int tab = TabControl1->currentIndex();
    // The list is disabled during the update and then re-enabled and focused, so it takes no input
    // halfway through.
    list->setEnabled(false);
    const int selected = static_cast<int>(list->selectedItems().size());
    // Cleared first, so that a multi-selection, or a list with no current item, leaves the button
    // adding rather than going to an older entry's series.
    goTo_ = 0;
    if (selected < 2) {
        const QListWidgetItem *current = list->currentItem();
        const auto &entries = CountryItemList[static_cast<size_t>(tab)];
        if (current) {
            const tCountryItem &item = entries[static_cast<size_t>(current->data(Qt::UserRole).toInt())];
            const tAddButton look = AddButtonFor(s, item);
            AddLocationBtn->setText(ShownText(look.Text));
            AddLocationBtn->setIcon(QIcon(TreeButtonImage(look.Picture)));
            goTo_ = look.GoTo;
            NotesLabel->setText(ShownText(item.Notes));
            latitude = item.XX;
            longitude = item.YY;
            TextToBe = CountryTitle(item);
            // Animate is forced on while WorldMode is non-zero. A world-wide entry starts its
            // turn-and-spin, and any entry chosen while the globe spins goes through StartTurn,
            // which stops the spin.
            if (IsWorldWide(item.Index))
                WorldMode = 1;
            ShowLocation(item.Flag, Animate || WorldMode != 0);
        }
    } else {
        // With two or more entries selected, only the button changes; the title, the globe and the
        // notes keep showing the last single entry.
        AddLocationBtn->setText(AddTheseCountriesText);
        AddLocationBtn->setIcon(QIcon(TreeButtonImage(9)));
    }
    list->setEnabled(true);
    list->setFocus();
}

void TCountryForm::cListBoxChange()
{
    const int selected = static_cast<int>(cListBox->selectedItems().size());
    // This acts only on a multi-selection in the coins list while its tab is active; single
    // selections are handled through UpdateSelection.
    if (selected <= 1 || ActiveList() != cListBox)
        return;
    goTo_ = 0;
    AddLocationBtn->setText(AddTheseCountriesText);
    AddLocationBtn->setIcon(QIcon(TreeButtonImage(9)));
    // The title slide is stopped first, or its end would later overwrite the count, for example
    // for 3 selected entries, with TextToBe.
    titleSlide_->stop();
    PlaceTitle(CountriesSelectedText(selected));
}

void TCountryForm::PlaceTitle(const QString &text)
{
    TitleLabel->setText(ShownText(text));
    // The label's height follows its text. For example, a sizeHint height of 30 puts its top at
    // 395 - 30 = 365, flush with TitleBottom.
    const int height = TitleLabel->sizeHint().height();
    TitleLabel->setGeometry(0, TitleBottom - height, PanelSize, height);
}

bool TCountryForm::Animating() const
{
    return turn_->state() == QAbstractAnimation::Running || spin_->state() == QAbstractAnimation::Running ||
           flagSlide_->state() == QAbstractAnimation::Running ||
           titleSlide_->state() == QAbstractAnimation::Running;
}

void TCountryForm::StopAnimations()
{
    turn_->stop();
    spin_->stop();
    flagSlide_->stop();
    titleSlide_->stop();
}

QPropertyAnimation *TCountryForm::Turn(const char *angle, double from, double to, int ms)
{
    // Created without a parent; addAnimation gives the group ownership, and the group's clear()
    // deletes the stages of the previous turn.
    auto *a = new QPropertyAnimation(Globe, angle);
    a->setStartValue(from);
    a->setEndValue(to);
    a->setDuration(ms);
    return a;
}

void TCountryForm::ShowLocation(int FlagIndex, bool Animate)
{
    FlagImage->setPixmap(FlagPicture(FlagIndex, QSize(100, 50)));
    // The plain path stops every animation, ends any world mode, and puts the title, flag, globe
    // angles and pin straight into their final state.
    if (!Animate) {
        StopAnimations();
        WorldMode = 0;
        PlaceTitle(TextToBe);
        FlagImage->move(FlagHome);
        Globe->SetAngles(GlobeAngles(latitude, longitude));
        StepMark = true;
        Globe->SetPinVisible(true);
        return;
    }

    flagSlide_->stop();
    // The flag jumps back out of view and slides in again, even when an earlier slide was still
    // under way.
    FlagImage->move(FlagStart);
    flagSlide_->start();

    // The title slides out of view, takes the new text and slides back.
    titleSlide_->stop();
    // Clearing deletes the previous out and back animations, and their connections with them.
    titleSlide_->clear();
    // Re-anchors the current title to the bottom edge first, in case an interrupted slide left it
    // elsewhere, so that "shown" is its resting place.
    PlaceTitle(TitleLabel->text());
    const QPoint shown = TitleLabel->pos();
    // At y 400 the label lies just below the panel and cannot be seen.
    const QPoint hidden(shown.x(), PanelSize);
    auto *out = new QPropertyAnimation(TitleLabel, "pos");
    out->setStartValue(shown);
    out->setEndValue(hidden);
    out->setDuration(TitleSlideMs);
    // This runs before the end-value handler below, because slots run in connection order. The new
    // text is therefore in place, and the label is back at the hidden point, when that handler
    // measures it.
    connect(out, &QAbstractAnimation::finished, this, [this, hidden] {
        PlaceTitle(TextToBe);
        TitleLabel->move(hidden);
    });
    // No end value yet: the new title may have a different number of lines, so its resting y is
    // only known after the text is swapped.
    auto *back = new QPropertyAnimation(TitleLabel, "pos");
    back->setStartValue(hidden);
    back->setDuration(TitleSlideMs);
    titleSlide_->addAnimation(out);
    titleSlide_->addAnimation(back);
    connect(out, &QAbstractAnimation::finished, back, [this, back] {
        const int height = TitleLabel->sizeHint().height();
        back->setEndValue(QPoint(0, TitleBottom - height));
    });
    titleSlide_->start();
    // The pin stays hidden until the turn's finished handler shows it. For a world-wide entry it
    // stays hidden through the spin as well.
    Globe->SetPinVisible(false);
    StartTurn();
}

void TCountryForm::StartTurn()
{
    turn_->stop();
    turn_->clear();
    // A spinning globe is stopped where it is, and the turn starts from that angle.
    if (WorldMode == 2) {
        spin_->stop();
        WorldMode = 0;
    }
    // Back to the upright globe first, from wherever the last turn (or an
    // interrupted one) left it.
    const tGlobeAngles now = Globe->Angles();
    // Z and X are each unwound only if they are not zero, so no empty stage is added.
    if (now.Z != 0)
        turn_->addAnimation(Turn("AngleZ", now.Z, 0, StepMs));
    if (now.X != 0)
        turn_->addAnimation(Turn("AngleX", now.X, 0, StepMs));
    StepMark = false;
    if (WorldMode != 1) {
        const tGlobeAngles to = GlobeAngles(latitude, longitude);
        // Y starts from its value modulo 360, so a globe left at, say, Y 370 turns only from 10,
        // not back through a whole turn. X and Z then move from zero to their targets.
        turn_->addAnimation(Turn("AngleY", std::fmod(now.Y, 360.0), to.Y, StepMs));
        turn_->addAnimation(Turn("AngleX", 0, to.X, StepMs));
        turn_->addAnimation(Turn("AngleZ", 0, to.Z, StepMs));
    }
    turn_->start();
}

void TCountryForm::AddLocationBtnClick()
{
    {
        AddLocationBtn->setEnabled(false);
        // While this is set, closeEvent, reject and the activation refresh all stand aside.
        CloseBlocked = true;
        // Undone however the add ends.
        struct tRelease {
            TCountryForm *f;
            ~tRelease()
            {
                f->AddLocationBtn->setEnabled(true);
                f->CloseBlocked = false;
            }
        } release{this};

        QListWidget *list = ActiveList();
        const auto &entries = CountryItemList[static_cast<size_t>(TabControl1->currentIndex())];
        std::vector<const tCountryItem *> selected;
        // Collects the selected entries in row order, as pointers into this tab's vector. With
        // nothing selected, the current entry is taken; an empty list passes an empty vector.
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->isSelected())
                selected.push_back(&entries[static_cast<size_t>(list->item(row)->data(Qt::UserRole).toInt())]);
        if (selected.empty() && list->currentItem())
            selected.push_back(&entries[static_cast<size_t>(list->currentItem()->data(Qt::UserRole).toInt())]);

        // A non-zero goTo_ asks for its series instead of an add. A null result shows nothing, and
        // goTo_ is cleared either way.
        tnodeinfo *target = AddCountryItems(s, selected, goTo_);
        goTo_ = 0;
        if (target) {
            // The added series come without the chosen eBook's marks.
            Q_EMIT s.Events->DesignateIndexedeBooks();
            Q_EMIT s.Events->CalcVisibleNodes();
            // The node is expanded before ShowFoundSeries selects it, reveals it and redraws the
            // tree.
            target->Expanded = true;
            ShowFoundSeries(s, target, nav_);
        }
    }
    // Now offers to go to the series where the entry names one.
    UpdateSelection(false);
}

void TCountryForm::closeEvent(QCloseEvent *event)
{
    if (CloseBlocked) {
        event->ignore();
        return;
    }
    // Running animations are stopped so that none keeps driving the globe or labels of a closing
    // form.
    StopAnimations();
    QDialog::closeEvent(event);
}

void TCountryForm::reject()
{
    // Esc and the close of the window end here; refused during an add.
    if (CloseBlocked)
        return;
    StopAnimations();
    QDialog::reject();
    // Queues the form for deletion after the base class has finished the dialog.
    deleteLater();
}

bool TCountryForm::eventFilter(QObject *watched, QEvent *event)
{
    // keyHandling_ lets keys pass to the default handling while cListBoxKeyDown is already
    // running. Returning true consumes the key, so the list's own navigation does not move the row
    // a second time.
    if (event->type() == QEvent::KeyPress && !keyHandling_) {
        auto *list = qobject_cast<QListWidget *>(watched);
        if (list && cListBoxKeyDown(list, static_cast<QKeyEvent *>(event)->key()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TCountryForm::cListBoxKeyDown(QListWidget *list, int key)
{
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text();
    // Both the row height and the page size are kept at least 1, so an empty list or a short
    // viewport cannot divide by zero. For example, a 200-pixel viewport with 28-pixel rows gives 7
    // items per page.
    const int rowHeight = std::max(1, list->sizeHintForRow(0));
    const int pageItems = std::max(1, list->viewport()->height() / rowHeight);
    const int index = KeyTargetIndex(key, list->currentRow(), pageItems, names);
    // A negative index means KeyTargetIndex does not handle this key, and the list's own handling
    // takes it.
    if (index < 0)
        return false;
    // Detached while it runs, and attached again however it ends.
    keyHandling_ = true;
    struct tAttach {
        bool &flag;
        ~tAttach() { flag = false; }
    } attach{keyHandling_};
    list->setUpdatesEnabled(false);
    // Exactly the target row ends up selected and current, and the display follows without
    // animation.
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setSelected(row == index);
    list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
    list->setUpdatesEnabled(true);
    UpdateSelection(false);
    return true;
}
