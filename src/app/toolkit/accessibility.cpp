#include "toolkit/accessibility.hpp"

#include <QAccessible>
#include <QAccessibleWidget>

#include "toolkit/label.hpp"

namespace jovilabe {

namespace {

// A label as a screen reader sees it: static text whose name is the label's caption.
class LabelAccessible final : public QAccessibleWidget {
 public:
  explicit LabelAccessible(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      // An accessible name set on the widget wins over the caption, as for Qt's own labels.
      const QString name = widget()->accessibleName();
      return name.isEmpty() ? static_cast<const TLabel*>(widget())->Caption() : name;
    }
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* ToolkitAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(TLabel::staticMetaObject.className())) {
    if (auto* label = qobject_cast<TLabel*>(object)) {
      return new LabelAccessible(label);
    }
  }
  return nullptr;
}

}  // namespace

void InstallToolkitAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&ToolkitAccessibleFactory);
    return true;
  }();
  static_cast<void>(installed);
}

}  // namespace jovilabe
