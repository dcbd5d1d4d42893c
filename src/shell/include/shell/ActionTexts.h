#pragma once
// The texts of actions and menus in the editor's language: each keeps the text it was made from
// and is translated again when its window hears of a change of language.

#include <QObject>
#include <QPointer>
#include <vector>

class QAction;
class QWidget;

namespace varnolt {

class ActionTexts : public QObject {
public:
    // Follows `window`'s LanguageChange; owned by it.
    explicit ActionTexts(QWidget& window);

    // `action` reads `source` translated in `context`, now and after every change of language.
    void keep(QAction* action, const char* context, const char* source);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QAction> action;
        const char* context;
        const char* source;
    };
    QWidget& window_;
    std::vector<Entry> entries_;
};

}  // namespace varnolt
