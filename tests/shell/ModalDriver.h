#pragma once
// Drives modal dialogs and message boxes from inside their own nested event loops: a test
// arranges what to do with the next modal window before the code under test opens it.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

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

// Dismisses the next message box, keeping its text.
inline void dismissNextMessageBox(QString* text = nullptr, QWidget* current = nullptr,
                                  QMessageBox::StandardButton answer = QMessageBox::Ok)
{
    onNextModal(
        [text, answer](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box)
                return;
            if (text)
                *text = box->text();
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
