#pragma once
// Compact JSON text whose objects keep their members in the order written, so that the tool's
// output follows its documented layouts key for key (a QJsonObject would sort the keys).
// Values are escaped by QJsonDocument itself.

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace varnolt {

// One member of an object: its key and the compact JSON text of its value.
struct JsonMember {
    QString key;
    QString value;
};

// The compact text of one value: a number, a string, null, or an array of them.
QString jsonText(const QJsonValue& value);
// {"key":value,...} in the order given.
QString jsonObject(std::initializer_list<JsonMember> members);
// [element,...] of elements that are already JSON text.
QString jsonArray(const QStringList& elements);
// `value` to `scale` steps per unit (1000: three decimals), as the JSON layouts give numbers.
double jsonRounded(double value, double scale = 1000.0);

}  // namespace varnolt
