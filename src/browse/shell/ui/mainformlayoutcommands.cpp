// The main window's small commands about itself and its maker: the fitted
// series caption, "Resize main window", the tip of the day, the About box
// and the maker's web pages and e-mail.
#include "browse/shell/ui/mainform.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QSizePolicy>

#include "browse/shell/layoutcommands.h"
#include "browse/tips/ui/tipform.h"
#include "core/model/currproc.h"
#include "core/model/helpers.h"
#include "core/program/about.h"
#include "core/program/epicmessage.h"
#include "core/program/errorreport.h"
#include "core/program/settings.h"
#include "core/program/ui/aboutform.h"
#include "platform/settingsstore.h"

// Connects each listed menu item, found by object name, to its command; an item the window does
// not have is skipped rather than failing.
void TMainForm::InstallLayoutCommands()
{
    // The caption is sized to the panel, never the panel to the caption.
    SelectedLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Plain text keeps any markup in a series caption from being rendered.
    SelectedLabel->setTextFormat(Qt::PlainText);

    auto connectItem = [this](const char *name, auto &&slot) {
        if (auto *item = findChild<QAction *>(QString::fromLatin1(name)))
            connect(item, &QAction::triggered, this, std::forward<decltype(slot)>(slot));
    };
    connectItem("Tipoftheday1", [this] { Tipoftheday1Click(State, this); });
    connectItem("AboutOrvanta1", [this] { AboutOrvanta1Click(); });
    connectItem("ResizeMainWindow1", [this] { ResizeMainWindow1Click(); });
    connectItem("VisitQuillfenSoftware1", [this] { OpenMakerLink(tMakerLink::WebSite); });
    connectItem("YouTube1", [this] { OpenMakerLink(tMakerLink::VideoPage); });
    connectItem("eMailQuillfen1", [this] { OpenMakerLink(tMakerLink::EMail); });
}

void TMainForm::SetSelectedLabelCaption(const QString &caption)
{
    CurrProcGuard guard(8600);
    const QScreen *screen = this->screen();
    // Without a screen for the window, a width of 1920 is assumed.
    const int screenWidth = screen ? screen->geometry().width() : 1920;
    // The label's own padding (style sheet) is not room for text.
    const QSize room = SelectedLabel->contentsRect().size() - QSize(8, 0);
    QFont f = SelectedLabel->font();
    // FitCaptionSize tries pixel sizes through this measurer, which changes f on every trial, so f
    // is set again to the chosen size before it goes on the label.
    const int size = FitCaptionSize(screenWidth, room, [&](int px) {
        f.setPixelSize(px);
        return QFontMetrics(f).size(Qt::TextSingleLine, caption);
    });
    f.setPixelSize(size);
    SelectedLabel->setFont(f);
    SelectedLabel->setText(caption);
}

void TMainForm::ResizeMainWindow1Click()
{
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    // A maximised, minimised or full-screen window would not take the new bounds, so those states
    // are dropped first.
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    setGeometry(ResizedMainWindowBounds(screen->availableGeometry()));
}

void TMainForm::AboutOrvanta1Click()
{
    ShowAboutBox(State.OVversionString, AboutCounts(State), this);
}

void TMainForm::OpenMakerLink(tMakerLink link)
{
    QString stored;
    // A failed settings read is reported and nothing is opened.
    try {
        stored = ReadRegString(MakerLinkSetting(link), QString());
    } catch (const platform::SettingsError &e) {
        AppException(e);
        return;
    }
    const tMakerLinkTarget target = MakerLinkTarget(link, stored);
    // A link with no usable address shows its message instead of opening anything.
    if (!target.Url.isValid()) {
        ShowEpicMessage(target.Message, QStringLiteral("OK"));
        return;
    }
    // The fully encoded form percent-escapes characters such as spaces before the address is
    // handed on.
    MultiPlatformOpen(target.Url.toString(QUrl::FullyEncoded));
}
