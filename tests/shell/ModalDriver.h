#pragma once
// Drives modal dialogs and message boxes from inside their own nested event loops: a test
// arranges what to do with the next modal window before the code under test opens it.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QDialog>
#include <functional>
#include <vector>

namespace varnolt::test {

// Calls `act` with the first modal window other than `current` once it is the active modal one.
inline void onNextModal(std::function<void(QWidget*)> act, QWidget* current = nullptr)
{
    auto* timer = new QTimer(qApp);
    QPointer<QWidget> skip = current;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act), skip, current] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == current || (skip && modal == skip.data()))
            return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start(5);
}

// Dismisses the next message box, keeping its text (and its caption).
inline void dismissNextMessageBox(QString* text = nullptr, QWidget* current = nullptr,
                                  QMessageBox::StandardButton answer = QMessageBox::Ok,
                                  QString* caption = nullptr)
{
    onNextModal(
        [text, answer, caption](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box)
                return;
            if (text)
                *text = box->text();
            if (caption)
                *caption = box->windowTitle();
            if (QAbstractButton* b = box->button(answer))
                b->click();
            else
                box->reject();
        },
        current);
}

template <class T>
T* control(QWidget& dialog, int id)
{
    return dialog.findChild<T*>(QString::number(id));
}

}  // namespace varnolt::test

namespace varnolt::test {

// Answers every modal window that comes up while it lives: message boxes with the next scripted
// button (OK when the script is empty), other dialogs through `onDialog` (closed with done(1)
// when there is none). It keeps what came up, in order.
class ModalAnswerer : public QObject {
public:
    struct Shown {
        QString kind;  // "box" or the dialog's class name
        QString text;  // the box's text or the dialog's caption
        QString caption;
        bool mainWindowVisible = false;
    };

    ModalAnswerer()
    {
        connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::poll);
        timer_.start(5);
    }

    std::vector<Shown> shown;
    std::vector<QMessageBox::StandardButton> boxAnswers;
    std::function<void(QDialog*)> onDialog;

    QStringList boxTexts() const
    {
        QStringList t;
        for (const Shown& s : shown)
            if (s.kind == QLatin1String("box"))
                t << s.text;
        return t;
    }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        for (const QPointer<QWidget>& w : seen_)
            if (w == modal)
                return;
        seen_.emplace_back(modal);
        Shown s;
        for (QWidget* w : QApplication::topLevelWidgets())
            s.mainWindowVisible |= w->inherits("QMainWindow") && w->isVisible();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            s.kind = QStringLiteral("box");
            s.text = box->text();
            s.caption = box->windowTitle();
            shown.push_back(s);
            QMessageBox::StandardButton answer = QMessageBox::Ok;
            if (!boxAnswers.empty()) {
                answer = boxAnswers.front();
                boxAnswers.erase(boxAnswers.begin());
            }
            QTimer::singleShot(0, box, [box, answer] {
                QPointer<QWidget> owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
                if (QAbstractButton* b = box->button(answer))
                    b->click();
                giveActivationBack(owner);
            });
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog)
            return;
        s.kind = QString::fromLatin1(dialog->metaObject()->className());
        s.text = dialog->windowTitle();
        s.caption = dialog->windowTitle();
        shown.push_back(s);
        QTimer::singleShot(0, dialog, [this, dialog] {
            if (onDialog)
                onDialog(dialog);
            else
                dialog->done(1);
            giveActivationBack(nullptr);
        });
    }

    // What a desktop's window manager does when a modal window goes and the offscreen platform
    // does not: the window below becomes active again.
    static void giveActivationBack(QPointer<QWidget> owner)
    {
        QTimer::singleShot(0, qApp, [owner] {
            QWidget* target = owner;
            if (!target)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->inherits("QMainWindow") && w->isVisible())
                        target = w;
            if (target && target->isVisible() && !QApplication::activeModalWidget())
                target->activateWindow();
        });
    }

    std::vector<QPointer<QWidget>> seen_;
    QTimer timer_;
};

}  // namespace varnolt::test
