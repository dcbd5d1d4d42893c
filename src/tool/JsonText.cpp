#include "tool/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace varnolt {

QString jsonText(const QJsonValue& value)
{
    // QJsonDocument writes only arrays and objects: a single value goes out as the one element
    // of an array, whose brackets are then taken off.
    const QString array = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    return array.mid(1, array.size() - 2);
}

QString jsonObject(std::initializer_list<JsonMember> members)
{
    QStringList parts;
    for (const JsonMember& m : members)
        parts.append(jsonText(m.key) + ':' + m.value);
    return '{' + parts.join(',') + '}';
}

QString jsonArray(const QStringList& elements)
{
    return '[' + elements.join(',') + ']';
}

double jsonRounded(double value, double scale)
{
    return std::round(value * scale) / scale;
}

}  // namespace varnolt
