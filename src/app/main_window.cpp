#include "main_window.hpp"

#include <QAction>
#include <QDesktopServices>
#include <QLocale>
#include <QMessageBox>
#include <QShowEvent>
#include <array>

#include "clock/number_text.hpp"
#include "clock/time_scales.hpp"
#include "date_time_dialog.hpp"
#include "ephemeris/jupiter_geometry.hpp"
#include "fonts.hpp"
#include "satellite_colors.hpp"
#include "toolkit/image.hpp"
#include "toolkit/label.hpp"
#include "toolkit/memo.hpp"
#include "toolkit/panel.hpp"
#include "toolkit/popup_menu.hpp"
#include "toolkit/shape.hpp"
#include "toolkit/timer.hpp"

#ifndef JOVILABE_HOME_PAGE
#error "JOVILABE_HOME_PAGE must be defined by the build"
#endif

namespace jovilabe {

namespace {

constexpr int ClientWidth = 430;
constexpr int LaidOutClientHeight = 410;
constexpr int ClientHeight = 104;

std::string LayerLine(const char* label, std::int32_t layer) {
  return std::string(label) + std::to_string(layer);
}

}  // namespace

QString HomePageAddress() {
  return QStringLiteral(JOVILABE_HOME_PAGE);
}

TMainForm::TMainForm(TimeSource& time, UrlOpener openUrl)
    : TForm(nullptr, QStringLiteral("MainForm"), QStringLiteral("목성의 위성"),
            QSize(ClientWidth, LaidOutClientHeight), Border::Dialog),
      clock_(time, *this),
      openUrl_(std::move(openUrl)),
      decimalPoint_(QLocale().decimalPoint().toStdString()) {
  if (!openUrl_) {
    openUrl_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  }
  setFont(WindowFont());
  setPalette(QPalette(QColor(192, 192, 192)));
  setAutoFillBackground(true);
  CreateControls();
  CreatePopupMenu();
  components_.AddTree(*this);
  FormCreate();
  DateTimeForm_ = new TDateTimeForm(this);
}

TMainForm::~TMainForm() = default;

void TMainForm::CreateControls() {
  JupiterPanel =
      new TPanel(this, QStringLiteral("JupiterPanel"), QRect(0, 0, 430, 68), QColor(128, 128, 128));
  Memo1 = new TMemo(this, QStringLiteral("Memo1"), QRect(8, 136, 413, 265));
  connect(Memo1, &TMemo::Changed, this, &TMainForm::Memo1Change);
  DataPanel =
      new TPanel(this, QStringLiteral("DataPanel"), QRect(0, 68, 430, 36), QColor(Qt::black));
  UpDown1 = new TUpDown(this, QStringLiteral("UpDown1"), QRect(400, 87, 23, 10), -40, 40);
  connect(UpDown1, &TUpDown::Clicked, this, &TMainForm::UpDown1Click);
  Timer1 = new TTimer(this, QStringLiteral("Timer1"));
  connect(Timer1, &TTimer::Timer, this, &TMainForm::Timer1Timer);

  // The sky view, in its first paint order from the bottom.
  Shape0_1 = new TImage(JupiterPanel, QStringLiteral("Shape0_1"), QPoint(406, 37),
                        QStringLiteral(":/jovilabe/jupiter_spare.png"));
  Shape0_1->hide();
  for (int i = 0; i < 4; ++i) {
    markers_.satellites[static_cast<std::size_t>(i)] =
        new TShape(JupiterPanel, QStringLiteral("Shape%1").arg(i + 1), QRect(8 + 8 * i, 8, 6, 6),
                   SatelliteColors[static_cast<std::size_t>(i)],
                   QString::fromLatin1(SatelliteNames[static_cast<std::size_t>(i)]));
  }
  for (int i = 0; i < 4; ++i) {
    markers_.shadows[static_cast<std::size_t>(i)] =
        new TShape(JupiterPanel, QStringLiteral("Shape1%1").arg(i + 1), QRect(8 + 5 * i, 24, 4, 4),
                   QColor(Qt::black),
                   QString::fromLatin1(SatelliteNames[static_cast<std::size_t>(i)]) +
                       QStringLiteral("'s shadow"));
  }
  const std::array<int, 4> labelLeft = {7, 14, 22, 29};
  for (int i = 0; i < 4; ++i) {
    markers_.labels[static_cast<std::size_t>(i)] =
        new TLabel(JupiterPanel, QStringLiteral("ShapeLbl%1").arg(i + 1),
                   QPoint(labelLeft[static_cast<std::size_t>(i)], 32), QString::number(i + 1),
                   MarkerLabelFont(), SatelliteColors[static_cast<std::size_t>(i)]);
  }
  Shape0 = new TImage(JupiterPanel, QStringLiteral("Shape0"), QPoint(200, 25),
                      QStringLiteral(":/jovilabe/jupiter.png"));

  // The data strip.
  const QFont text = TextFont();
  Label1 = new TLabel(DataPanel, QStringLiteral("Label1"), QPoint(6, 3),
                      QStringLiteral("Julian date: "), text, Qt::white);
  Label2 = new TLabel(DataPanel, QStringLiteral("Label2"), QPoint(5, 17),
                      QStringLiteral("Date time  : "), text, Qt::white);
  Label2->setToolTip(QStringLiteral("Set Current Date & time"));
  connect(Label2, &TLabel::Clicked, this, &TMainForm::Label2Click);
  Label3 = new TLabel(DataPanel, QStringLiteral("Label3"), QRect(351, 17, 44, 0),
                      QStringLiteral("Real time"), text, Qt::white, TLabel::Justify::Right);
  for (int i = 0; i < 4; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const QString name = QString::fromLatin1(SatelliteNames[index]);
    new TShape(DataPanel, QStringLiteral("Shape%1").arg(i + 5), QRect(198, 3 + 8 * i, 6, 6),
               SatelliteColors[index], name);
    new TLabel(DataPanel, QStringLiteral("Label%1").arg(i + 4), QPoint(207, 8 * i), name,
               LegendFont(), Qt::white);
  }
}

void TMainForm::CreatePopupMenu() {
  PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
  N1 = PopupMenu1->AddItem(QStringLiteral("N1"), QStringLiteral("현재시간으로 설정(&T)"));
  N3 = PopupMenu1->AddItem(QStringLiteral("N3"), QStringLiteral("사용자 정의 날짜 설정(&C)"));
  N2 = PopupMenu1->AddItem(QStringLiteral("N2"), QStringLiteral("위성에 숫자 보이기(&N)"), true);
  N2->setChecked(true);
  N4 = PopupMenu1->AddSeparator(QStringLiteral("N4"));
  // The address has no "&" (the build accepts scheme and host only), so it shows as it is.
  HomePageItem = PopupMenu1->AddItem(QStringLiteral("HomePageItem"), HomePageAddress());
  connect(N1, &QAction::triggered, this, &TMainForm::N1Click);
  connect(N3, &QAction::triggered, this, &TMainForm::N3Click);
  connect(N2, &QAction::triggered, this, &TMainForm::N2Click);
  connect(HomePageItem, &QAction::triggered, this, &TMainForm::HomePageItemClick);
  JupiterPanel->SetPopupMenu(PopupMenu1);
  DataPanel->SetPopupMenu(PopupMenu1);
}

void TMainForm::FormCreate() {
  SetClientSize(QSize(ClientWidth, ClientHeight));
  JupiterPanel->SetColor(Qt::black);
  // Both panels paint through Qt's back buffer, so no off-screen flag is needed here.
  PlaceJupiter(*Shape0);
}

void TMainForm::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TMainForm::FormShow() {
  clock_.StartClock();
}

void TMainForm::Timer1Timer() {
  clock_.TickClock();
}

void TMainForm::UpDown1Click() {
  clock_.SetClockStep(static_cast<std::int16_t>(UpDown1->Position()));
}

void TMainForm::Label2Click() {
  clock_.ResetClockToNow();
}

void TMainForm::Memo1Change() {
  if (Memo1->Lines().size() > 100) {
    Memo1->Clear();
  }
}

void TMainForm::N1Click() {
  UpDown1->SetPosition(0);
  clock_.SetClockStep(0);
  clock_.ResetClockToNow();
}

void TMainForm::N3Click() {
  if (!DateTimeForm_->ShowModal(clock_.Fields())) {
    return;
  }
  const TDateTimeForm::Values v = DateTimeForm_->FieldValues();
  if (!clock_.SetClockFromFields(v.year, v.month, v.day, v.hour, v.minute)) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("알림"),
                    QStringLiteral("입력한 날짜 형식이 올바르지 않습니다."), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("DateMessageBox"));
    // Centred over the window that owns it, once its size is known.
    box.adjustSize();
    box.move(CentredIn(frameGeometry(), box.frameGeometry().size()));
    box.exec();
  }
}

void TMainForm::N2Click() {
  const bool visible = N2->isChecked();
  for (TLabel* label : markers_.labels) {
    label->setVisible(visible);
  }
}

void TMainForm::HomePageItemClick() {
  // The result is not examined: an address the desktop cannot open leaves everything as it was.
  openUrl_(QUrl(HomePageAddress() + QStringLiteral("/64")));
}

void TMainForm::WriteDateTimeText(const std::string& text) {
  Label2->SetCaption(QString::fromStdString(text));
}

void TMainForm::WriteStepText(const std::string& text) {
  Label3->SetCaption(QString::fromStdString(text));
}

void TMainForm::EnableTimer() {
  Timer1->SetEnabled(true);
}

void TMainForm::TraceLine(std::string_view text) {
  if (traceSink_) {
    traceSink_(text);
  }
}

void TMainForm::RefreshSky() {
  const DateTimeFields& f = clock_.Fields();
  const TimeScales scales =
      ComputeTimeScales(f.Year, f.Month, f.Day, f.Hour, f.Minute, f.Second, clock_.Bias());
  TraceLine("JD(율리우스력): " + FixedText(scales.JD0, 6, decimalPoint_) + "\r\n");
  Label1->SetCaption(QString::fromStdString(JulianDateText(scales.ShownJulianDate, decimalPoint_)));

  const JupiterGeometry geometry = ComputeJupiterGeometry(scales.d);
  TraceLine("System II longitude(°): " + std::to_string(geometry.Omega2Rounded));
  TraceLine("Distance(a.u): " + FixedText(geometry.DistanceRounded, 2, decimalPoint_));
  TraceLine("Angular size(arcsec): " + FixedText(geometry.AngularSizeRounded, 2, decimalPoint_));
  TraceLine("Magnitude: " + FixedText(geometry.MagnitudeRounded, 2, decimalPoint_));

  const SatelliteSet satellites = ComputeSatellites(scales.d, geometry);
  const LayerSet layers = ComputeLayers(satellites);
  PlaceMarkers(markers_, satellites, layers);

  TraceLine(LayerLine("Io layer: ", layers.SatLayer[0]));
  TraceLine(LayerLine("europa layer: ", layers.SatLayer[1]));
  TraceLine(LayerLine("ganymede layer: ", layers.SatLayer[2]));
  TraceLine(LayerLine("callisto layer: ", layers.SatLayer[3]));
  TraceLine(LayerLine("Io shadow layer: ", layers.ShadowLayer[0]));
  TraceLine(LayerLine("europa shadow layer: ", layers.ShadowLayer[1]));
  TraceLine(LayerLine("ganymede shadow layer: ", layers.ShadowLayer[2]));
  TraceLine(LayerLine("callisto shadow layer: ", layers.ShadowLayer[3]));

  StackMarkers(components_, *Shape0);
}

}  // namespace jovilabe
