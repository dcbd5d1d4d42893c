/*
 * Sets action texts in the current language and sets them again from their remembered sources when
 * the window receives a language change.
 */
#include "shell/ActionTexts.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace varnolt {

// The window is the parent, so it deletes this object along with itself.
ActionTexts::ActionTexts(QWidget& window) : QObject(&window), window_(window)
{
    window_.installEventFilter(this);
}

void ActionTexts::keep(QAction* action, const char* context, const char* source)
{
    action->setText(QCoreApplication::translate(context, source));
    entries_.push_back({action, context, source});
}

bool ActionTexts::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_ && event->type() == QEvent::LanguageChange)
        for (const Entry& e : entries_)
            if (e.action)
                e.action->setText(QCoreApplication::translate(e.context, e.source));
    // The event is passed on, not consumed, so the window still handles the language change
    // itself.
    return QObject::eventFilter(watched, event);
}

}  // namespace varnolt
