#include "screens/help/guide_window.h"

#include "runtime/form.h"
#include "runtime/services.h"
#include "screens/help/help.h"

#include <QAction>
#include <QBoxLayout>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>

namespace screens {
namespace {

// The guide as it stands in the repository, built in at docs/guida.md's place.
QString guideText() {
    QFile guide(QStringLiteral(":/help/guida.md"));
    guide.open(QIODevice::ReadOnly);
    return QString::fromUtf8(guide.readAll());
}

} // namespace

QString guideHeading(program::Screen screen) {
    switch (screen) {
    case program::Screen::Intro:
        return QStringLiteral("Introduzione");
    case program::Screen::Calibration:
        return QStringLiteral("Calibrazione dello schermo");
    case program::Screen::Parameters:
        return QStringLiteral("Parametri");
    case program::Screen::Plot:
        return QStringLiteral("Disegno");
    }
    return {};
}

// Not a screen of the sequence: closing the last screen ends the program even while the guide is open.
GuideWindow::GuideWindow() : browser_(new QTextBrowser(this)) {
    setWindowTitle(QStringLiteral("Guida di Curve di Lamé"));
    setAttribute(Qt::WA_QuitOnClose, false);
    browser_->setMarkdown(guideText());
    auto* about = new QPushButton(QStringLiteral("&") + aboutTitle(), this);
    auto* closing = new QPushButton(QStringLiteral("&Chiudi"), this);
    connect(about, &QPushButton::clicked, this, [this] { showAbout(*this); });
    connect(closing, &QPushButton::clicked, this, &QWidget::close);
    new QShortcut(QKeySequence::Cancel, this, this, &QWidget::close);
    offerAboutInBrowserMenu();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(about);
    buttons->addWidget(closing);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addLayout(buttons);

    const QFontMetrics metrics(font());
    QSize wanted(metrics.averageCharWidth() * 120, metrics.height() * 50);
    if (const QScreen* shown = screen())
        wanted = wanted.boundedTo(shown->availableGeometry().size() * 0.9);
    resize(wanted);
}

void GuideWindow::open(program::Screen screen) {
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    scrollToHeading(guideHeading(screen));
    browser_->setFocus();
}

// The user goes back to the screen they were on, whichever window the window system would put in front; being
// the program's active form already, it is not activated anew.
void GuideWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (rt::Form* form = rt::activation::active(); form != nullptr && form->isVisible())
        form->activateWindow();
}

// The cursor comes to the heading from the end of the guide, so that making it visible scrolls the heading to
// the top of the view.
void GuideWindow::scrollToHeading(const QString& heading) {
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0 && block.text() == heading) {
            browser_->moveCursor(QTextCursor::End);
            browser_->setTextCursor(QTextCursor(block));
            return;
        }
}

// The browser's own menu (copy, select all) with the "Informazioni" box at its end.
void GuideWindow::offerAboutInBrowserMenu() {
    browser_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(browser_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = browser_->createStandardContextMenu(at);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        menu->addAction(QStringLiteral("&") + aboutTitle(), this, [this] { showAbout(*this); });
        menu->popup(browser_->viewport()->mapToGlobal(at));
    });
}

} // namespace screens
