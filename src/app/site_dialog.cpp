#include "site_dialog.hpp"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeZone>
#include <QVBoxLayout>

#include "io/site_config.hpp"

namespace jovilabe {

namespace {

std::string Trimmed(const QString& text) {
  return text.trimmed().toStdString();
}

// The zones of the tz database that the command line finds on this system, in order, by the
// check the configuration file's tz goes through.
QStringList ZoneNames() {
  QStringList names;
  for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
    const std::string name = id.toStdString();
    if (io::CheckSiteValue("tz", name).empty()) {
      names << QString::fromLatin1(id);
    }
  }
  names.sort();
  return names;
}

}  // namespace

SiteDialog::SiteDialog(QWidget* owner, std::string configFile)
    : QDialog(owner), configFile_(std::move(configFile)) {
  setObjectName(QStringLiteral("SiteDialog"));
  setWindowTitle(tr("Observing place"));

  fileText_ = new QLabel(this);
  fileText_->setObjectName(QStringLiteral("FileText"));
  fileText_->setWordWrap(true);
  fileText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  fileMessage_ = new QLabel(this);
  fileMessage_->setObjectName(QStringLiteral("FileMessage"));
  fileMessage_->setWordWrap(true);

  form_ = new QFormLayout;
  addNumberField(QStringLiteral("LatitudeField"), tr("&Latitude:"),
                 tr("degrees, north positive: 37.57"), "lat");
  addNumberField(QStringLiteral("LongitudeField"), tr("L&ongitude:"),
                 tr("degrees, east positive: 126.98"), "lon");
  addNumberField(QStringLiteral("ElevationField"), tr("&Elevation:"),
                 tr("metres above sea level (optional)"), "elevation");
  addNumberField(QStringLiteral("RedSpotField"), tr("&Red Spot longitude:"),
                 tr("System II, degrees (optional; it drifts)"), "grs-longitude");

  zoneField_ = new QComboBox(this);
  zoneField_->setObjectName(QStringLiteral("ZoneField"));
  zoneField_->setEditable(true);
  zoneField_->setInsertPolicy(QComboBox::NoInsert);
  zoneField_->addItem(QString());
  zoneField_->addItems(ZoneNames());
  zoneField_->lineEdit()->setPlaceholderText(tr("the system's zone"));
  zoneField_->setAccessibleName(tr("Time zone for lists"));
  auto* completer = new QCompleter(zoneField_->model(), zoneField_);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  completer->setFilterMode(Qt::MatchContains);
  zoneField_->setCompleter(completer);
  zoneMessage_ = new QLabel(this);
  zoneMessage_->setObjectName(QStringLiteral("ZoneMessage"));
  zoneMessage_->setWordWrap(true);
  zoneMessage_->hide();
  auto* zoneLabel = new QLabel(tr("&Time zone for lists:"), this);
  zoneLabel->setBuddy(zoneField_);
  form_->addRow(zoneLabel, zoneField_);
  form_->addRow(QString(), zoneMessage_);

  buttons_ = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
  buttons_->setObjectName(QStringLiteral("Buttons"));
  connect(buttons_, &QDialogButtonBox::accepted, this, &SiteDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &SiteDialog::reject);
  // Plain text buttons, as every other button of the program, in the dialog's language.
  for (QAbstractButton* button : buttons_->buttons()) {
    button->setIcon(QIcon());
  }
  buttons_->button(QDialogButtonBox::Save)->setText(tr("&Save"));
  buttons_->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fileText_);
  layout->addWidget(fileMessage_);
  layout->addLayout(form_);
  layout->addWidget(buttons_);
  setMinimumWidth(460);
}

QLineEdit* SiteDialog::addNumberField(const QString& name, const QString& label,
                                      const QString& hint, const char* key) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(name);
  edit->setPlaceholderText(hint);
  QString accessible = label;
  edit->setAccessibleName(accessible.remove(QLatin1Char('&')).remove(QLatin1Char(':')));
  auto* message = new QLabel(this);
  message->setObjectName(name + QStringLiteral("Message"));
  message->setWordWrap(true);
  message->hide();
  auto* caption = new QLabel(label, this);
  caption->setBuddy(edit);
  form_->addRow(caption, edit);
  form_->addRow(QString(), message);
  fields_.push_back({key, edit, message});
  return edit;
}

void SiteDialog::showMessage(QLabel* label, const std::string& text) {
  label->setText(QString::fromStdString(text));
  label->setVisible(!text.empty());
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, QColor(176, 0, 32));
  label->setPalette(colours);
}

void SiteDialog::clearMessages() {
  for (const Field& field : fields_) {
    showMessage(field.message, {});
    field.edit->setAccessibleDescription(QString());
  }
  showMessage(zoneMessage_, {});
  zoneField_->setAccessibleDescription(QString());
}

void SiteDialog::load() {
  loaded_ = {};
  clearMessages();
  showMessage(fileMessage_, {});
  QPushButton* saveButton = buttons_->button(QDialogButtonBox::Save);
  saveButton->setEnabled(true);
  for (const Field& field : fields_) {
    field.edit->clear();
    field.edit->setEnabled(true);
  }
  zoneField_->setEnabled(true);
  zoneField_->setCurrentIndex(0);
  zoneField_->setEditText(QString());

  if (configFile_.empty()) {
    fileText_->setText(
        tr("No configuration file is known: set HOME or "
           "XDG_CONFIG_HOME to keep an observing place."));
    saveButton->setEnabled(false);
    return;
  }
  fileText_->setText(tr("Kept in %1, which the command line (jovilabe site, "
                        "events, tonight) reads too.")
                         .arg(QString::fromStdString(configFile_)));
  const io::ConfigRead read = io::ReadSiteConfig(configFile_);
  if (!read.missing && !read.error.empty()) {
    // Not replaced behind the user's back: the command line refuses it as it stands.
    showMessage(fileMessage_,
                read.error + tr(". The command line refuses this file as well; mend it or "
                                "move it away, then open this dialog again.")
                                 .toStdString());
    saveButton->setEnabled(false);
    for (const Field& field : fields_) {
      field.edit->setEnabled(false);
    }
    zoneField_->setEnabled(false);
    buttons_->button(QDialogButtonBox::Cancel)->setFocus();
    return;
  }
  loaded_ = read.values;
  const io::SiteConfig& v = read.values;
  const std::optional<double> values[] = {v.latitude, v.longitude, v.elevation, v.grsLongitude};
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (values[i]) {
      fields_[i].edit->setText(QString::fromStdString(io::ConfigNumberText(*values[i])));
    }
  }
  if (v.timeZone) {
    zoneField_->setEditText(QString::fromStdString(*v.timeZone));
  }
  fields_.front().edit->setFocus();
}

bool SiteDialog::save() {
  clearMessages();
  bool good = true;
  const auto refuse = [&good](const Field& field, const std::string& why) {
    field.message->setText(QString::fromStdString(why));
    field.edit->setAccessibleDescription(QString::fromStdString(why));
    good = false;
  };
  // Each number read once, as the command line reads it, whatever the locale's decimal
  // separator; it travels on as that number.
  std::vector<std::optional<double>> numbers;
  for (const Field& field : fields_) {
    const std::string text = Trimmed(field.edit->text());
    numbers.emplace_back();
    if (!text.empty()) {
      io::SiteNumber number = io::ReadSiteNumber(field.key, text);
      if (!number.value) {
        refuse(field, number.why);
      }
      numbers.back() = number.value;
    }
  }
  // A site is both lat and lon, and an elevation belongs to one, as every command reads it.
  const Field& latitude = fields_[0];
  const Field& longitude = fields_[1];
  const Field& elevation = fields_[2];
  const bool hasLatitude = !Trimmed(latitude.edit->text()).empty();
  const bool hasLongitude = !Trimmed(longitude.edit->text()).empty();
  if (hasLatitude != hasLongitude) {
    refuse(hasLatitude ? longitude : latitude,
           tr("a site needs both the latitude and the longitude").toStdString());
  }
  if (!hasLatitude && !hasLongitude && !Trimmed(elevation.edit->text()).empty()) {
    refuse(elevation, tr("a site needs the latitude and the longitude as well").toStdString());
  }
  const std::string zone = Trimmed(zoneField_->currentText());
  if (!zone.empty()) {
    if (const std::string why = io::CheckSiteValue("tz", zone); !why.empty()) {
      showMessage(zoneMessage_, why);
      zoneField_->setAccessibleDescription(QString::fromStdString(why));
      good = false;
    }
  }
  for (const Field& field : fields_) {
    showMessage(field.message, field.message->text().toStdString());
  }
  if (!good) {
    growToShowAll();
    return false;
  }
  io::SiteConfig values;
  values.latitude = numbers[0];
  values.longitude = numbers[1];
  values.elevation = numbers[2];
  values.grsLongitude = numbers[3];
  if (!zone.empty()) {
    values.timeZone = zone;
  }
  // Under the file's lock, read again: what another program saved since the dialog opened stays
  // where the fields were left as they were.
  const io::SiteConfig& loaded = loaded_;
  const io::ConfigSave written = io::UpdateSiteConfig(
      configFile_, [&values, &loaded](const io::ConfigRead&, io::SiteConfig& now) {
        const auto edited = [](const auto& field, const auto& was, auto& value) {
          if (field != was) {
            value = field;
          }
        };
        edited(values.latitude, loaded.latitude, now.latitude);
        edited(values.longitude, loaded.longitude, now.longitude);
        edited(values.elevation, loaded.elevation, now.elevation);
        edited(values.grsLongitude, loaded.grsLongitude, now.grsLongitude);
        edited(values.timeZone, loaded.timeZone, now.timeZone);
        if (now.latitude.has_value() != now.longitude.has_value() ||
            (!now.latitude && now.elevation)) {
          return tr("Another program changed the site in the file since this dialog opened, and "
                    "with it the place would lack its latitude or longitude: nothing is saved. "
                    "Open the dialog again to see the file as it is now.")
              .toStdString();
        }
        return std::string();
      });
  if (!written.error.empty()) {
    showMessage(fileMessage_, written.error);
    growToShowAll();
    return false;
  }
  loaded_ = written.file.values;
  emit saved(written.file);
  return true;
}

void SiteDialog::growToShowAll() {
  // A wrapped message needs more height the narrower it is: the layout is asked for the
  // height at the dialog's width, messages shown, and the dialog grows to it.
  layout()->activate();
  const int needed = layout()->totalHeightForWidth(width());
  if (needed > height()) {
    resize(width(), needed);
  }
}

void SiteDialog::accept() {
  if (save()) {
    QDialog::accept();
  }
}

}  // namespace jovilabe
