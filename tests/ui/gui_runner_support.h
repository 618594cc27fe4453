#pragma once
// The GUI's own message box and dialog runners for one test, and a look at
// a modal window once it is up, so tests can see (and screenshot) the real
// boxes without blocking.
#include "app/gui_runners.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"
#include "platform/ui/placement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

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
        platform::ui::setPlaceKeeper({});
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

// A user who acts on modal windows as they come up, one step each, in order:
// a step waits for a visible modal window of its kind and acts on it from
// the event loop, as a click would, so that a window it opens runs its own
// loop meanwhile. A step left waiting for 10 s is a failure: the window up
// is closed and the steps are dropped.
class ModalUser {
public:
    ModalUser()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
        waiting_.start();
    }
    ~ModalUser() { EXPECT_TRUE(steps_.empty()) << steps_.size() << " steps were not taken"; }
    ModalUser(const ModalUser&) = delete;
    ModalUser& operator=(const ModalUser&) = delete;

    template <typename W>
    void then(std::function<void(W*)> act)
    {
        steps_.push_back({[](QWidget* w) { return dynamic_cast<W*>(w) != nullptr; },
                          [act = std::move(act)](QWidget* w) { act(dynamic_cast<W*>(w)); }});
    }

private:
    struct Step {
        std::function<bool(QWidget*)> fits;
        std::function<void(QWidget*)> act;
    };

    void look()
    {
        if (steps_.empty() || acting_)
            return;
        QWidget* shown = QApplication::activeModalWidget();
        if (shown && shown->isVisible() && steps_.front().fits(shown)) {
            acting_ = true;
            QTimer::singleShot(0, &timer_, [this, step = std::move(steps_.front()), target = QPointer<QWidget>(shown)] {
                acting_ = false;
                waiting_.restart();
                if (target)
                    step.act(target);
            });
            steps_.pop_front();
            return;
        }
        if (waiting_.elapsed() > 10000) {
            ADD_FAILURE() << "no modal window came up for the next step; up: "
                          << (shown ? shown->metaObject()->className() : "none");
            steps_.clear();
            if (shown)
                shown->close();
        }
    }

    std::deque<Step> steps_;
    QTimer timer_;
    QElapsedTimer waiting_;
    bool acting_ = false;
};
