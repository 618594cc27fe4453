#pragma once
// The GUI's own message box and dialog runners for one test, and a look at
// a modal window once it is up, so tests can see (and screenshot) the real
// boxes without blocking.
#include "app/gui_runners.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Installs the GUI's runners; the test's own come back afterwards.
class GuiRunners {
public:
    GuiRunners() : dialogs_(platform::dialogs())
    {
        previousSink_ = platform::setMsgSink(nullptr);
        app::installGuiRunners();
    }
    ~GuiRunners()
    {
        platform::dialogs() = dialogs_;
        platform::setMsgSink(std::move(previousSink_));
        platform::setBringToFront(nullptr);
    }
    GuiRunners(const GuiRunners&) = delete;
    GuiRunners& operator=(const GuiRunners&) = delete;

private:
    platform::DialogRunners dialogs_;
    platform::MsgSink previousSink_;
};

// Runs `look` on the modal window of kind W once it is up; look must close it.
template <typename W>
void whenShown(std::function<void(W*)> look)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, look] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()); w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            look(w);
        }
    });
    timer->start();
}

// Runs `answer` on each modal window as it comes up, while this lives;
// answer must close it.
class AnswerEach {
public:
    explicit AnswerEach(std::function<void(QWidget*)> answer)
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, answer = std::move(answer)] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || w == handled_)
                return;
            handled_ = w;
            answer(w);
        });
        timer_.start();
    }

private:
    QTimer timer_;
    QPointer<QWidget> handled_;
};
