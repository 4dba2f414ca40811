// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The part of JSON Schema that docs/manual/kelbrin-tally.schema.json uses,
// checked here: $ref (within the document), oneOf, type, enum, properties,
// required, additionalProperties: false, items, minItems, maxItems, minimum,
// maximum, pattern, and the annotation x-precision (a number is a whole
// multiple of it). Every property met is noted by its place in the schema, so
// that a test can ask whether each documented key was seen.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>

// Walks a JSON value and its schema side by side and returns the first mismatch as a sentence, or
// an empty string. The public Check() starts at the root; the private one follows $ref and oneOf,
// then passes plain values to Scalar() and members to Object(), which calls back into it. Two
// positions travel along: at is the place in the schema, path the place in the value, as in
// "$.classes[0].charge". Places met gather in a set that reaches Seen only when the whole value
// passes. Properties() lists the places in the same spelling, so the two can be compared.
class JsonSchemaCheck
{
public:
    explicit JsonSchemaCheck(QJsonObject root) : root_(std::move(root)) {}

    // What is wrong with value against the schema's root ("" when nothing);
    // the properties met are added to Seen.
    QString Check(const QJsonValue& value)
    {
        // Gathered apart from Seen, so that a value failing halfway leaves no places behind from
        // the part that did fit.
        QSet<QString> seen;
        const QString wrong = Check(value, root_, QStringLiteral("#"), QStringLiteral("$"), seen);
        if (wrong.isEmpty())
            Seen += seen;
        return wrong;
    }

    // Every property the schema names, by its place ("#/$defs/fee" is no object).
    QStringList Properties() const
    {
        QStringList all;
        Collect(root_, QStringLiteral("#"), all);
        return all;
    }

    // Grows over successive calls of Check(), so several values can together cover the schema.
    // Nothing here clears it.
    QSet<QString> Seen;

private:
    QString Check(const QJsonValue& v, const QJsonObject& s, const QString& at, const QString& path,
                  QSet<QString>& seen) const
    {
        // A $ref stands for the whole schema at this point: keywords beside it are not looked at.
        // The same holds for oneOf below.
        if (s.contains(QStringLiteral("$ref"))) {
            const QString ref = s.value(QStringLiteral("$ref")).toString();
            QJsonObject target = root_;
            // mid(2) drops the leading "#/", so "#/$defs/fee" is looked up as "$defs", then "fee".
            // A missing part gives an empty object, which the test below reports; a target written
            // as {} is reported the same way.
            for (const QString& part : ref.mid(2).split(QLatin1Char('/')))
                target = target.value(part).toObject();
            if (target.isEmpty())
                return path + QStringLiteral(": no schema at ") + ref;
            // The place restarts at the ref itself, so a definition used from several points is
            // noted under one name, the one Collect() gives it. The path goes on unchanged, as the
            // value is still the same.
            return Check(v, target, ref, path, seen);
        }
        if (s.contains(QStringLiteral("oneOf")))
            return OneOf(v, s, at, path, seen);
        // The type is settled first; the steps below then apply only to the kind of value they
        // concern, so minItems on a string has no effect.
        if (const QString wrong = Scalar(v, s, path); !wrong.isEmpty())
            return wrong;
        if (v.isArray()) {
            const qsizetype size = v.toArray().size();
            if (s.contains(QStringLiteral("minItems")) &&
                size < s.value(QStringLiteral("minItems")).toInteger())
                return path + QStringLiteral(": fewer items than its minItems");
            if (s.contains(QStringLiteral("maxItems")) &&
                size > s.value(QStringLiteral("maxItems")).toInteger())
                return path + QStringLiteral(": more items than its maxItems");
        }
        // All elements share the place ".../items", while the path carries the index, so the
        // message still says which element is wrong.
        if (v.isArray() && s.contains(QStringLiteral("items"))) {
            const QJsonArray items = v.toArray();
            for (qsizetype i = 0; i < items.size(); ++i)
                if (QString wrong = Check(items[i], s.value(QStringLiteral("items")).toObject(),
                                          at + QStringLiteral("/items"),
                                          path + QStringLiteral("[%1]").arg(i), seen);
                    !wrong.isEmpty())
                    return wrong;
        }
        if (v.isObject())
            return Object(v.toObject(), s, at, path, seen);
        return {};
    }

    // Tries every branch even after one fits, because a second fit is an error too. When none
    // fits, the message joins the reasons of all branches.
    QString OneOf(const QJsonValue& v, const QJsonObject& s, const QString& at, const QString& path,
                  QSet<QString>& seen) const
    {
        const QJsonArray branches = s.value(QStringLiteral("oneOf")).toArray();
        QStringList wrongs;
        int matched = 0;
        for (qsizetype i = 0; i < branches.size(); ++i) {
            // Each branch notes into a set of its own, so a property met only in a branch that was
            // then rejected does not count as seen.
            QSet<QString> branchSeen;
            const QString wrong = Check(v, branches[i].toObject(),
                                        at + QStringLiteral("/oneOf/%1").arg(i), path, branchSeen);
            if (wrong.isEmpty()) {
                ++matched;
                seen += branchSeen;
            } else {
                wrongs << wrong;
            }
        }
        if (matched == 1)
            return {};
        return matched == 0 ? path + QStringLiteral(": no schema fits: ") + wrongs.join(u"; ")
                            : path + QStringLiteral(": more than one schema fits");
    }

    static bool HasType(const QJsonValue& v, const QString& type)
    {
        // JSON has one kind of number, so 3.0 passes as an integer and 3.5 does not. A whole
        // number also passes as "number".
        if (type == u"integer")
            return v.isDouble() && std::floor(v.toDouble()) == v.toDouble();
        if (type == u"number")
            return v.isDouble();
        if (type == u"string")
            return v.isString();
        if (type == u"boolean")
            return v.isBool();
        if (type == u"object")
            return v.isObject();
        if (type == u"array")
            return v.isArray();
        // Any other type name ends here as false, so a misspelt type in the schema rejects the
        // value instead of letting it through.
        return type == u"null" && v.isNull();
    }

    static QString Scalar(const QJsonValue& v, const QJsonObject& s, const QString& path)
    {
        const QJsonValue type = s.value(QStringLiteral("type"));
        QStringList types;
        // The type may be one name or a list of them, of which one has to fit. Without a type the
        // list stays empty and the check is skipped.
        for (const auto& t : type.isArray() ? type.toArray() : QJsonArray{type})
            if (t.isString())
                types << t.toString();
        if (!types.isEmpty() && std::none_of(types.begin(), types.end(),
                                             [&](const QString& t) { return HasType(v, t); }))
            return path + QStringLiteral(": not of type ") + types.join(u'|');
        if (s.contains(QStringLiteral("enum")) &&
            !s.value(QStringLiteral("enum")).toArray().contains(v))
            return path + QStringLiteral(": not one of its values");
        // Strings end here with their pattern, other non-numbers with no complaint; the limits
        // below are for numbers alone. The pattern may match anywhere in the string unless it
        // carries its own anchors.
        if (!v.isDouble())
            return v.isString() && s.contains(QStringLiteral("pattern")) &&
                           !QRegularExpression(s.value(QStringLiteral("pattern")).toString())
                                .match(v.toString())
                                .hasMatch()
                       ? path + QStringLiteral(": does not match its pattern")
                       : QString();
        const double n = v.toDouble();
        if (s.contains(QStringLiteral("minimum")) &&
            n < s.value(QStringLiteral("minimum")).toDouble())
            return path + QStringLiteral(": below its minimum");
        if (s.contains(QStringLiteral("maximum")) &&
            n > s.value(QStringLiteral("maximum")).toDouble())
            return path + QStringLiteral(": above its maximum");
        if (s.contains(QStringLiteral("x-precision"))) {
            // The quotient is compared with some slack because decimal fractions are inexact: 0.3
            // / 0.1 comes out just under 3 and has to pass, while 0.35 / 0.1 is half a unit off
            // and fails.
            const double units = n / s.value(QStringLiteral("x-precision")).toDouble();
            if (std::abs(units - std::round(units)) > 1e-6)
                return path + QStringLiteral(": finer than its precision");
        }
        return {};
    }

    QString Object(const QJsonObject& o, const QJsonObject& s, const QString& at,
                   const QString& path, QSet<QString>& seen) const
    {
        const QJsonObject properties = s.value(QStringLiteral("properties")).toObject();
        for (const auto& key : s.value(QStringLiteral("required")).toArray())
            if (!o.contains(key.toString()))
                return path + QStringLiteral(": no ") + key.toString();
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!properties.contains(it.key())) {
                // Only a literal false forbids unlisted keys. With the keyword absent, such a key
                // is passed over: neither checked nor noted as seen.
                if (s.value(QStringLiteral("additionalProperties")) == QJsonValue(false))
                    return path + QStringLiteral(": undocumented ") + it.key();
                continue;
            }
            const QString place = at + QStringLiteral("/properties/") + it.key();
            // Noted before its value is checked; should the value fail, the set is dropped by the
            // public Check() or by the enclosing oneOf.
            seen.insert(place);
            if (QString wrong = Check(it.value(), properties.value(it.key()).toObject(), place,
                                      path + u'.' + it.key(), seen);
                !wrong.isEmpty())
                return wrong;
        }
        return {};
    }

    // Lists a property before those nested in it. A $ref is not followed: its target is listed
    // once, under $defs, which also lets a definition refer to itself without endless recursion
    // here.
    static void Collect(const QJsonObject& s, const QString& at, QStringList& all)
    {
        const QJsonObject properties = s.value(QStringLiteral("properties")).toObject();
        for (auto it = properties.begin(); it != properties.end(); ++it) {
            all << at + QStringLiteral("/properties/") + it.key();
            Collect(it.value().toObject(), at + QStringLiteral("/properties/") + it.key(), all);
        }
        if (s.contains(QStringLiteral("items")))
            Collect(s.value(QStringLiteral("items")).toObject(), at + QStringLiteral("/items"),
                    all);
        const QJsonObject defs = s.value(QStringLiteral("$defs")).toObject();
        for (auto it = defs.begin(); it != defs.end(); ++it)
            Collect(it.value().toObject(), at + QStringLiteral("/$defs/") + it.key(), all);
    }

    // Kept whole because a $ref is resolved from the root, however deep the schema that holds it.
    QJsonObject root_;
};
