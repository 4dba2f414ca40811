// SPDX-License-Identifier: GPL-3.0-or-later
#include "Accessibility.h"

#include "GridAccessible.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>

namespace tk {

namespace {

const char* const UnitProperty = "kelbrinAccessibleUnit";
const char* const RoleProperty = "kelbrinAccessibleRole";
const char* const DecorativeProperty = "kelbrinDecorative";

bool IsDecorative(const QAccessibleInterface* iface)
{
    const QObject* object = iface ? iface->object() : nullptr;
    return object && object->property(DecorativeProperty).toBool();
}

// A window as a frame (the main window), an alert (a message box) or a dialog,
// with its modal state: Qt calls every QDialog a dialog and never reports modal.
// Asked each time, as a window becomes the main one or a message box after it is made.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Dialog) {}

    QAccessible::Role role() const override
    {
        // The main window alone is a plain window to the window manager too.
        if ((widget()->windowFlags() & Qt::WindowType_Mask) == Qt::Window)
            return QAccessible::Window;
        return Box() ? QAccessible::AlertMessage : QAccessible::Dialog;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.modal = widget()->isModal() || widget()->windowModality() != Qt::NonModal;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        // A message box reads its message, as Qt's own interface for it does.
        const QMessageBox* box = Box();
        if (box && (t == QAccessible::Value || t == QAccessible::Description))
            return box->informativeText().isEmpty()
                       ? box->text()
                       : box->text() + QLatin1Char('\n') + box->informativeText();
        return QAccessibleWidget::text(t);
    }

    // Qt's children (every child widget but a window, a menu, the focus frame)
    // without the widgets that only draw.
    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override { return Children().value(index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return static_cast<int>(Children().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

private:
    const QMessageBox* Box() const { return qobject_cast<const QMessageBox*>(widget()); }

    QList<QAccessibleInterface*> Children() const
    {
        QList<QAccessibleInterface*> children;
        const int all = QAccessibleWidget::childCount();
        for (int i = 0; i < all; ++i)
            if (QAccessibleInterface* c = QAccessibleWidget::child(i); c && !IsDecorative(c))
                children << c;
        return children;
    }
};

// A label that reads with its unit: "1996年" where "1996" shows.
class UnitLabelAccessible : public QAccessibleWidget
{
public:
    explicit UnitLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText)
    {}

    QString text(QAccessible::Text t) const override
    {
        const auto* label = static_cast<const QLabel*>(widget());
        if (t == QAccessible::Name || t == QAccessible::Value)
            return label->text() + label->property(UnitProperty).toString();
        return QAccessibleWidget::text(t);
    }
};

// A widget given a role of its own.
class RoleAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (const QVariant role = object->property(RoleProperty); role.isValid())
        return new RoleAccessible(widget, static_cast<QAccessible::Role>(role.toInt()));
    if (className == QLatin1String("QLabel") && object->property(UnitProperty).isValid())
        return new UnitLabelAccessible(static_cast<QLabel*>(widget));
    // The grid by its type, not its class's name.
    if (auto* grid = dynamic_cast<AccessibleGridView*>(widget))
        return new GridAccessible(grid);
    // Reached for our windows and for Qt's dialogs alike.
    if ((className == QLatin1String("tk::Form") || className == QLatin1String("QMessageBox") ||
         className == QLatin1String("QDialog")) &&
        widget->isWindow())
        return new WindowAccessible(widget);
    return nullptr;
}

// While a reader is active Qt makes a widget's interface as soon as the widget
// is made, before a window's constructor or a property could tell our factory
// what it is: such an early interface is dropped, and the next query makes ours.
template <typename Ours>
void DropEarlyInterface(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (iface && !dynamic_cast<Ours*>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

} // namespace

void InstallAccessibility(QWidget* window)
{
    // Qt keeps a factory only once, however often it is installed.
    QAccessible::installFactory(&Factory);
    DropEarlyInterface<WindowAccessible>(window);
}

void SetAccessibleUnit(QLabel* label, const QString& unit)
{
    label->setProperty(UnitProperty, unit);
    DropEarlyInterface<UnitLabelAccessible>(label);
}

void SetAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    widget->setProperty(RoleProperty, static_cast<int>(role));
    DropEarlyInterface<RoleAccessible>(widget);
}

void SetDecorative(QWidget* widget)
{
    widget->setProperty(DecorativeProperty, true);
    SetAccessibleRole(widget, QAccessible::Whitespace);
}

void NameMessageIcon(QMessageBox& box)
{
    QString name;
    switch (box.icon()) {
    case QMessageBox::Warning:
        name = QStringLiteral("警告");
        break;
    case QMessageBox::Information:
        name = QStringLiteral("情報");
        break;
    case QMessageBox::Question:
        name = QStringLiteral("質問");
        break;
    case QMessageBox::Critical:
        name = QStringLiteral("エラー");
        break;
    case QMessageBox::NoIcon:
        return;
    }
    // The icon is the box's one label that shows a picture (the message is text).
    const auto labels = box.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (QLabel* label : labels)
        if (!label->pixmap().isNull())
            label->setAccessibleName(name);
}

void InstallAccessibility(AccessibleGridView* grid)
{
    QAccessible::installFactory(&Factory);
    DropEarlyInterface<GridAccessible>(grid);
}

} // namespace tk
