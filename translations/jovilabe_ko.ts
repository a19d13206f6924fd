<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>ChartPainter</name>
    <message>
        <source>Sun</source>
        <translation>일</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>월</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>화</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>수</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>목</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>금</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>토</translation>
    </message>
    <message>
        <source>E</source>
        <translation>동</translation>
    </message>
    <message>
        <source>W</source>
        <translation>서</translation>
    </message>
    <message>
        <source>1 Io</source>
        <translation>1 이오</translation>
    </message>
    <message>
        <source>2 Europa</source>
        <translation>2 유로파</translation>
    </message>
    <message>
        <source>3 Ganymede</source>
        <translation>3 가니메데</translation>
    </message>
    <message>
        <source>4 Callisto</source>
        <translation>4 칼리스토</translation>
    </message>
</context>
<context>
    <name>jovilabe::ChartWindow</name>
    <message>
        <source>Io</source>
        <translation>이오</translation>
    </message>
    <message>
        <source>Europa</source>
        <translation>유로파</translation>
    </message>
    <message>
        <source>Ganymede</source>
        <translation>가니메데</translation>
    </message>
    <message>
        <source>Callisto</source>
        <translation>칼리스토</translation>
    </message>
    <message>
        <source>Jupiter&apos;s moons — chart</source>
        <translation>목성의 위성 — 위치 도표</translation>
    </message>
    <message>
        <source>Wheel or PageUp/PageDown: scroll · Ctrl+wheel or +/−: zoom · Up/Down: move the line · Home: the main window&apos;s moment · click or Enter: show the moment in the main window</source>
        <translation>휠 또는 PageUp/PageDown: 스크롤 · Ctrl+휠 또는 +/−: 확대·축소 · Up/Down: 선 이동 · Home: 주 창의 시각 · 클릭 또는 Enter: 그 시각을 주 창에 보이기</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>확대(&amp;I)</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>축소(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Main window&apos;s moment</source>
        <translation>주 창의 시각(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>인쇄(&amp;P)…</translation>
    </message>
    <message>
        <source>Print the calendar months in view, a page a month</source>
        <translation>보이는 달들을 한 달에 한 쪽씩 인쇄합니다</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>내보내기(&amp;E)…</translation>
    </message>
    <message>
        <source>Write the calendar months in view as PDF, SVG or PNG</source>
        <translation>보이는 달들을 PDF, SVG 또는 PNG로 저장합니다</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>닫기(&amp;C)</translation>
    </message>
    <message>
        <source>The configuration cannot be used: %1</source>
        <translation>설정을 사용할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>No time zone named &quot;%1&quot;: the times are in the system&apos;s zone.</source>
        <translation>&quot;%1&quot;이라는 시간대가 없습니다. 시각은 시스템의 시간대로 나타냅니다.</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>일</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>월</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>화</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>수</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>목</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>금</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>토</translation>
    </message>
    <message>
        <source>visible</source>
        <translation>보임</translation>
    </message>
    <message>
        <source>in transit</source>
        <translation>목성면 통과 중</translation>
    </message>
    <message>
        <source>behind the disk</source>
        <translation>목성 뒤</translation>
    </message>
    <message>
        <source>in Jupiter&apos;s shadow</source>
        <translation>목성의 그림자 속</translation>
    </message>
    <message>
        <source>%1 W</source>
        <translation>서 %1</translation>
    </message>
    <message>
        <source>%1 E</source>
        <translation>동 %1</translation>
    </message>
    <message>
        <source>%1 %2 %3, %4</source>
        <translation>%1 %2 %3, %4</translation>
    </message>
    <message>
        <source>, its shadow on the disk</source>
        <translation>, 그림자가 목성면 위</translation>
    </message>
    <message>
        <source>%1 %2 %3 %4: %5</source>
        <translation>%1 %2 %3 %4: %5</translation>
    </message>
    <message>
        <source>Times in UT</source>
        <translation>시각은 세계시(UT)</translation>
    </message>
    <message>
        <source>Times in %1 (%2)</source>
        <translation>시각은 %1 (%2)</translation>
    </message>
    <message>
        <source>no site</source>
        <translation>관측 장소 없음</translation>
    </message>
    <message>
        <source>Jupiter&apos;s moons, %1 to %2</source>
        <translation>목성의 위성, %1 ~ %2</translation>
    </message>
    <message>
        <source>Zone %1  ·  site %2  ·  view %3  ·  theory %4</source>
        <translation>시간대 %1  ·  관측 장소 %2  ·  시야 %3  ·  이론 %4</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1시간</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1일</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1일</translation>
    </message>
    <message>
        <source>%1 to %2, %3</source>
        <translation>%1 ~ %2, %3</translation>
    </message>
    <message>
        <source>The chart could not be drawn.</source>
        <translation>도표를 그릴 수 없습니다.</translation>
    </message>
    <message>
        <source>Print the chart</source>
        <translation>도표 인쇄</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>프린터를 시작할 수 없습니다.</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>PDF 문서 (*.pdf)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>SVG 그림 (*.svg)</translation>
    </message>
    <message>
        <source>PNG image, 150 dpi (*.png)</source>
        <translation>PNG 이미지, 150 dpi (*.png)</translation>
    </message>
    <message>
        <source>Export the chart</source>
        <translation>도표 내보내기</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1에 쓸 수 없습니다: %2</translation>
    </message>
</context>
<context>
    <name>jovilabe::EventsTableModel</name>
    <message>
        <source>Local time</source>
        <translation>현지 시각</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>위성</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>현상</translation>
    </message>
    <message>
        <source>Observable</source>
        <translation>관측 가능</translation>
    </message>
    <message>
        <source>± min (90 %)</source>
        <translation>± 분 (90 %)</translation>
    </message>
    <message>
        <source>Jupiter alt.</source>
        <translation>목성 고도</translation>
    </message>
    <message>
        <source>Sun alt.</source>
        <translation>태양 고도</translation>
    </message>
    <message>
        <source>The event&apos;s moment in the list&apos;s time zone; a mutual event at its greatest phase</source>
        <translation>목록의 시간대로 나타낸 현상의 시각. 위성 상호 현상은 가장 깊을 때의 시각</translation>
    </message>
    <message>
        <source>The moon the event is of (of a mutual event, the one that occults or eclipses the other), or the Red Spot</source>
        <translation>현상을 일으키는 위성(상호 현상에서는 다른 위성을 가리거나 그림자로 덮는 위성) 또는 대적점</translation>
    </message>
    <message>
        <source>What happens; a greyed row cannot be seen from the Earth</source>
        <translation>일어나는 현상. 회색 행은 지구에서 보이지 않습니다</translation>
    </message>
    <message>
        <source>The half-width of the moment&apos;s error bar in minutes: nine moments in ten fall within it</source>
        <translation>시각 오차 범위의 절반(분): 열 번 중 아홉 번은 이 안에 듭니다</translation>
    </message>
    <message>
        <source>Jupiter&apos;s altitude above the horizon at the observing place, degrees</source>
        <translation>관측 장소에서 본 목성의 지평선 위 고도(도)</translation>
    </message>
    <message>
        <source>The Sun&apos;s altitude at the observing place, degrees</source>
        <translation>관측 장소에서 본 태양의 고도(도)</translation>
    </message>
    <message>
        <source>Whether the event can be seen from the observing place: Jupiter at least 5° up and the Sun at least 6° down</source>
        <translation>관측 장소에서 볼 수 있는지 여부: 목성이 5° 이상 떠 있고 태양이 6° 이상 진 때</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>월</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>화</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>수</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>목</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>금</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>토</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>일</translation>
    </message>
    <message>
        <source>Target&apos;s drop</source>
        <translation>대상의 감광</translation>
    </message>
    <message>
        <source>Pair&apos;s drop</source>
        <translation>두 위성의 감광</translation>
    </message>
    <message>
        <source>Mutual events: the part of the target&apos;s own light lost at the greatest phase, in per cent and magnitudes. The figure the field quotes for an eclipse.</source>
        <translation>위성 상호 현상: 가장 깊을 때 대상 위성이 잃는 자신의 빛의 비율(퍼센트와 등급). 식(食)에서 관례로 인용하는 값입니다.</translation>
    </message>
    <message>
        <source>Mutual events: the part of the two moons&apos; combined light lost at the greatest phase, as a photometer measuring both sees it. The figure the field quotes for an occultation, where the two cannot be measured apart.</source>
        <translation>위성 상호 현상: 가장 깊을 때 두 위성을 합한 빛이 줄어드는 비율로, 둘을 함께 재는 측광기가 보는 값입니다. 두 위성을 따로 잴 수 없는 엄폐에서 관례로 인용하는 값입니다.</translation>
    </message>
</context>
<context>
    <name>jovilabe::EventsWindow</name>
    <message>
        <source>The main window places the moons by its own shorter method unless &quot;예보와 같은 위치&quot; is ticked in its view menu: at a listed moment a moon can stand minutes from its contact there (Callisto up to about 25 min).</source>
        <translation>주 창은 보기 메뉴의 &quot;예보와 같은 위치&quot;를 켜지 않으면 자체의 간단한 방법으로 위성을 놓습니다. 그래서 목록의 시각에 위성이 접촉 위치에서 몇 분 거리만큼 떨어져 보일 수 있습니다(칼리스토는 약 25분까지).</translation>
    </message>
    <message>
        <source>Jupiter&apos;s moons — events</source>
        <translation>목성의 위성 — 현상</translation>
    </message>
    <message>
        <source>From the &amp;window&apos;s time</source>
        <translation>주 창의 시각부터(&amp;W)</translation>
    </message>
    <message>
        <source>List again from the moment the main window shows</source>
        <translation>주 창이 보여 주는 시각부터 다시 나열합니다</translation>
    </message>
    <message>
        <source> days</source>
        <translation>일</translation>
    </message>
    <message>
        <source>Days to list</source>
        <translation>나열할 날 수</translation>
    </message>
    <message>
        <source>&amp;1 Io</source>
        <translation>&amp;1 이오</translation>
    </message>
    <message>
        <source>&amp;2 Europa</source>
        <translation>&amp;2 유로파</translation>
    </message>
    <message>
        <source>&amp;3 Ganymede</source>
        <translation>&amp;3 가니메데</translation>
    </message>
    <message>
        <source>&amp;4 Callisto</source>
        <translation>&amp;4 칼리스토</translation>
    </message>
    <message>
        <source>&amp;Observable only</source>
        <translation>관측 가능한 것만(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Hidden events</source>
        <translation>보이지 않는 현상(&amp;H)</translation>
    </message>
    <message>
        <source>Also the events that cannot be seen from the Earth, such as the occultation of a moon already in Jupiter&apos;s shadow</source>
        <translation>이미 목성의 그림자 속에 있는 위성의 엄폐처럼 지구에서 볼 수 없는 현상도 나열합니다</translation>
    </message>
    <message>
        <source>&amp;Red Spot transits</source>
        <translation>대적점 통과(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Mutual events</source>
        <translation>위성 상호 현상(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;All mutual passages</source>
        <translation>모든 상호 통과(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Set the observing place…</source>
        <translation>관측 장소 설정(&amp;S)…</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>현상</translation>
    </message>
    <message>
        <source>Enter or a double-click shows the event&apos;s moment in the main window</source>
        <translation>Enter 키나 두 번 클릭으로 현상의 시각을 주 창에 보여 줍니다</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>복사(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Show in the main window</source>
        <translation>주 창에 보이기(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>내보내기(&amp;E)…</translation>
    </message>
    <message>
        <source>From %1 %2:%3 %4</source>
        <translation>%1 %2:%3 %4부터</translation>
    </message>
    <message>
        <source>With an observing place, the list shows Jupiter&apos;s and the Sun&apos;s altitudes and which events can be seen from there.</source>
        <translation>관측 장소를 정하면 목록에 목성과 태양의 고도, 그리고 그곳에서 볼 수 있는 현상이 나옵니다.</translation>
    </message>
    <message>
        <source>No time zone named &quot;%1&quot;: the times are in the system&apos;s zone.</source>
        <translation>&quot;%1&quot;이라는 시간대가 없습니다. 시각은 시스템의 시간대로 나타냅니다.</translation>
    </message>
    <message>
        <source>Needs the observing place</source>
        <translation>관측 장소가 필요합니다</translation>
    </message>
    <message>
        <source>Transits of System II longitude %1°</source>
        <translation>제II계 경도 %1°의 통과</translation>
    </message>
    <message>
        <source>Needs the Red Spot&apos;s System II longitude in the observing place</source>
        <translation>관측 장소 설정에 대적점의 제II계 경도가 필요합니다</translation>
    </message>
    <message>
        <source>One moon occulting or eclipsing another, at its greatest phase, as jovilabe mutual lists them; a ticked moon keeps every event it takes part in</source>
        <translation>한 위성이 다른 위성을 가리거나 그림자로 덮는 현상을 가장 깊을 때의 시각으로, jovilabe mutual과 같이 나열합니다. 선택한 위성이 관여하는 현상은 모두 남습니다</translation>
    </message>
    <message>
        <source>No mutual events in this span: they come in the seasons when the Earth and the Sun cross the plane of the moons&apos; orbits</source>
        <translation>이 기간에는 상호 현상이 없습니다. 상호 현상은 지구와 태양이 위성 궤도면을 지나는 시기에 일어납니다</translation>
    </message>
    <message>
        <source>Also the passages that take less than 1 % of the target&apos;s light, as jovilabe mutual --all lists them</source>
        <translation>대상 위성의 빛을 1 % 미만으로 줄이는 통과도 jovilabe mutual --all과 같이 나열합니다</translation>
    </message>
    <message>
        <source>1 row shown</source>
        <translation>1개 행 표시</translation>
    </message>
    <message>
        <source>%1 rows shown</source>
        <translation>%1개 행 표시</translation>
    </message>
    <message>
        <source>The forecast covers %1 (UTC); the main window shows a moment beyond it. </source>
        <translation>예보 범위는 %1(UTC)이며, 주 창은 그 범위 밖의 시각을 보여 주고 있습니다. </translation>
    </message>
    <message>
        <source> of %1. </source>
        <translation> (전체 %1개). </translation>
    </message>
    <message>
        <source>it is the configuration file; write the list to another file</source>
        <translation>설정 파일입니다. 목록은 다른 파일에 저장하십시오</translation>
    </message>
    <message>
        <source>the calendar could not be made</source>
        <translation>달력을 만들 수 없습니다</translation>
    </message>
    <message>
        <source>, iCalendar (*.ics)</source>
        <translation>, iCalendar (*.ics)</translation>
    </message>
    <message>
        <source>, CSV (*.csv)</source>
        <translation>, CSV (*.csv)</translation>
    </message>
    <message>
        <source>, JSON (*.json)</source>
        <translation>, JSON (*.json)</translation>
    </message>
    <message>
        <source>Moons&apos; events</source>
        <translation>위성 현상</translation>
    </message>
    <message>
        <source>Mutual events</source>
        <translation>위성 상호 현상</translation>
    </message>
    <message>
        <source>Red Spot transits</source>
        <translation>대적점 통과</translation>
    </message>
    <message>
        <source>Export the listed rows</source>
        <translation>나열된 행 내보내기</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2. Nothing was written.</source>
        <translation>&quot;%1&quot;에 쓸 수 없습니다: %2. 아무것도 쓰지 않았습니다.</translation>
    </message>
    <message>
        <source>&amp;for</source>
        <translation>기간(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>닫기(&amp;C)</translation>
    </message>
    <message>
        <source>S&amp;ort by this column</source>
        <translation>이 열로 정렬(&amp;O)</translation>
    </message>
    <message>
        <source>Every row shown, one iCalendar (*.ics)</source>
        <translation>표시된 모든 행, 하나의 iCalendar (*.ics)</translation>
    </message>
</context>
<context>
    <name>jovilabe::MainWindow</name>
    <message>
        <source>Jupiter&apos;s moons — chart</source>
        <translation>목성의 위성 — 위치 도표</translation>
    </message>
    <message>
        <source>The chart window cannot be opened: %1</source>
        <translation>도표 창을 열 수 없습니다: %1</translation>
    </message>
</context>
<context>
    <name>jovilabe::MutualCurvePane</name>
    <message>
        <source>Computing the light curve…</source>
        <translation>광도 곡선을 계산하는 중…</translation>
    </message>
    <message>
        <source>The predicted light curve</source>
        <translation>예측한 광도 곡선</translation>
    </message>
    <message>
        <source>flux, 1 outside</source>
        <translation>광도 (사건 밖 1)</translation>
    </message>
    <message>
        <source>Sa&amp;ve the curve…</source>
        <translation>곡선 저장(&amp;V)…</translation>
    </message>
    <message>
        <source>Sa&amp;ve curve…</source>
        <translation>곡선 저장(&amp;V)…</translation>
    </message>
    <message>
        <source>Save this light curve as jovilabe curve writes it: CSV, JSON, PNG or SVG</source>
        <translation>이 광도 곡선을 jovilabe curve가 쓰는 그대로 저장합니다: CSV, JSON, PNG 또는 SVG</translation>
    </message>
    <message>
        <source>no light curve is shown</source>
        <translation>표시된 광도 곡선이 없습니다</translation>
    </message>
    <message>
        <source>the SVG drawing could not be loaded (%1)</source>
        <translation>SVG 그리기 모듈을 불러올 수 없습니다 (%1)</translation>
    </message>
    <message>
        <source>CSV table of the samples (*.csv)</source>
        <translation>표본의 CSV 표 (*.csv)</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG 이미지 (*.png)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>SVG 그림 (*.svg)</translation>
    </message>
    <message>
        <source>Save the light curve</source>
        <translation>광도 곡선 저장</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2. Nothing was written.</source>
        <translation>&quot;%1&quot;에 쓸 수 없습니다: %2. 아무것도 쓰지 않았습니다.</translation>
    </message>
</context>
<context>
    <name>jovilabe::MutualDetailsPane</name>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1분 %2초</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1시간 %2분</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>현상</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>no contact: it may miss</source>
        <translation>접촉 없음: 빗나갈 수 있음</translation>
    </message>
    <message>
        <source>Umbra</source>
        <translation>본영</translation>
    </message>
    <message>
        <source> to </source>
        <translation> ~ </translation>
    </message>
    <message>
        <source>Greatest phase</source>
        <translation>최대</translation>
    </message>
    <message>
        <source>End</source>
        <translation>끝</translation>
    </message>
    <message>
        <source>, in the umbra </source>
        <translation>, 본영 속 </translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>지속 시간</translation>
    </message>
    <message>
        <source>Error bar</source>
        <translation>오차 범위</translation>
    </message>
    <message>
        <source>Target&apos;s drop</source>
        <translation>대상의 감광</translation>
    </message>
    <message>
        <source> (quoted for an eclipse)</source>
        <translation> (식에서 인용하는 값)</translation>
    </message>
    <message>
        <source>Pair&apos;s drop</source>
        <translation>두 위성의 감광</translation>
    </message>
    <message>
        <source> (quoted for an occultation)</source>
        <translation> (엄폐에서 인용하는 값)</translation>
    </message>
    <message>
        <source>Observable</source>
        <translation>관측 가능</translation>
    </message>
    <message>
        <source> at the start, </source>
        <translation> 시작 때, </translation>
    </message>
    <message>
        <source> at greatest</source>
        <translation> 최대일 때</translation>
    </message>
    <message>
        <source> at the end</source>
        <translation> 끝날 때</translation>
    </message>
    <message>
        <source>Jupiter&apos;s altitude</source>
        <translation>목성 고도</translation>
    </message>
    <message>
        <source>needs the observing place</source>
        <translation>관측 장소가 필요합니다</translation>
    </message>
    <message>
        <source>Jupiter&apos;s limb</source>
        <translation>목성 가장자리</translation>
    </message>
    <message>
        <source>″ outside it</source>
        <translation>″ 바깥</translation>
    </message>
    <message>
        <source>″ inside the disk</source>
        <translation>″ 목성면 안</translation>
    </message>
    <message>
        <source>Moons within 10″</source>
        <translation>10″ 안의 위성</translation>
    </message>
    <message>
        <source>Sun&apos;s elongation</source>
        <translation>태양 이각</translation>
    </message>
    <message>
        <source>The selected mutual event</source>
        <translation>선택한 위성 상호 현상</translation>
    </message>
    <message>
        <source>Select a mutual event to see it whole: its contacts, its depth and what of it can be observed.</source>
        <translation>위성 상호 현상을 선택하면 접촉 시각, 깊이, 관측할 수 있는 부분 등 전체가 나옵니다.</translation>
    </message>
    <message>
        <source>in progress</source>
        <translation>진행 중</translation>
    </message>
    <message>
        <source>first minimum of a double event</source>
        <translation>이중 현상의 첫째 극소</translation>
    </message>
    <message>
        <source>second minimum of a double event</source>
        <translation>이중 현상의 둘째 극소</translation>
    </message>
    <message>
        <source>minimum %1 of %2 of one passage</source>
        <translation>한 통과의 극소 %2개 중 %1번째</translation>
    </message>
    <message>
        <source>possible: it may miss or touch by less than the error bar</source>
        <translation>가능성: 오차 범위보다 작은 차이로 빗나가거나 스칠 수 있음</translation>
    </message>
    <message>
        <source>umbral phase possible</source>
        <translation>본영 단계 가능성</translation>
    </message>
    <message>
        <source>on Jupiter&apos;s disk</source>
        <translation>목성면 위</translation>
    </message>
    <message>
        <source>hidden: behind Jupiter or in its shadow</source>
        <translation>보이지 않음: 목성 뒤 또는 목성의 그림자 속</translation>
    </message>
    <message>
        <source>bar longer than the passage (positions)</source>
        <translation>오차 범위가 통과보다 김 (위치)</translation>
    </message>
    <message>
        <source>bar longer than the passage (clock)</source>
        <translation>오차 범위가 통과보다 김 (시계)</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>참고</translation>
    </message>
    <message>
        <source>Magnitude</source>
        <translation>식분</translation>
    </message>
    <message>
        <source>%1 % of the target&apos;s diameter in the umbra</source>
        <translation>대상 지름의 %1 %가 본영 속</translation>
    </message>
    <message>
        <source>%1 % of the target&apos;s diameter covered</source>
        <translation>대상 지름의 %1 %가 가려짐</translation>
    </message>
    <message>
        <source>at its closest approach</source>
        <translation>가장 가까울 때 관측 가능</translation>
    </message>
    <message>
        <source>not at its closest approach</source>
        <translation>가장 가까울 때 관측 불가</translation>
    </message>
    <message>
        <source>none of it</source>
        <translation>관측 불가</translation>
    </message>
    <message>
        <source>all of it</source>
        <translation>전체 관측 가능</translation>
    </message>
    <message>
        <source>from the start to %1</source>
        <translation>시작부터 %1까지</translation>
    </message>
    <message>
        <source>from %1 to the end</source>
        <translation>%1부터 끝까지</translation>
    </message>
    <message>
        <source>from %1 to %2</source>
        <translation>%1부터 %2까지</translation>
    </message>
    <message>
        <source>none</source>
        <translation>없음</translation>
    </message>
</context>
<context>
    <name>jovilabe::SiteDialog</name>
    <message>
        <source>Observing place</source>
        <translation>관측 장소</translation>
    </message>
    <message>
        <source>&amp;Latitude:</source>
        <translation>위도(&amp;L):</translation>
    </message>
    <message>
        <source>degrees, north positive: 37.57</source>
        <translation>도, 북쪽이 양수: 37.57</translation>
    </message>
    <message>
        <source>L&amp;ongitude:</source>
        <translation>경도(&amp;O):</translation>
    </message>
    <message>
        <source>degrees, east positive: 126.98</source>
        <translation>도, 동쪽이 양수: 126.98</translation>
    </message>
    <message>
        <source>&amp;Elevation:</source>
        <translation>고도(&amp;E):</translation>
    </message>
    <message>
        <source>metres above sea level (optional)</source>
        <translation>해발 미터 (선택)</translation>
    </message>
    <message>
        <source>&amp;Red Spot longitude:</source>
        <translation>대적점 경도(&amp;R):</translation>
    </message>
    <message>
        <source>System II, degrees (optional; it drifts)</source>
        <translation>제II계, 도 (선택, 위치가 조금씩 움직임)</translation>
    </message>
    <message>
        <source>the system&apos;s zone</source>
        <translation>시스템의 시간대</translation>
    </message>
    <message>
        <source>Time zone for lists</source>
        <translation>목록의 시간대</translation>
    </message>
    <message>
        <source>&amp;Time zone for lists:</source>
        <translation>목록의 시간대(&amp;T):</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>저장(&amp;S)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>No configuration file is known: set HOME or XDG_CONFIG_HOME to keep an observing place.</source>
        <translation>설정 파일을 알 수 없습니다. 관측 장소를 저장하려면 HOME 또는 XDG_CONFIG_HOME을 설정하십시오.</translation>
    </message>
    <message>
        <source>Kept in %1, which the command line (jovilabe site, events, tonight) reads too.</source>
        <translation>%1에 저장되며, 명령줄(jovilabe site, events, tonight)도 이 파일을 읽습니다.</translation>
    </message>
    <message>
        <source>. The command line refuses this file as well; mend it or move it away, then open this dialog again.</source>
        <translation>. 명령줄도 이 파일을 받아들이지 않습니다. 파일을 고치거나 옮긴 뒤 이 대화 상자를 다시 여십시오.</translation>
    </message>
    <message>
        <source>a site needs both the latitude and the longitude</source>
        <translation>관측 장소에는 위도와 경도가 모두 필요합니다</translation>
    </message>
    <message>
        <source>a site needs the latitude and the longitude as well</source>
        <translation>관측 장소에는 위도와 경도도 필요합니다</translation>
    </message>
    <message>
        <source>Another program changed the site in the file since this dialog opened, and with it the place would lack its latitude or longitude: nothing is saved. Open the dialog again to see the file as it is now.</source>
        <translation>이 대화 상자를 연 뒤 다른 프로그램이 파일의 관측 장소를 바꾸어, 저장하면 위도나 경도가 빠지게 됩니다. 아무것도 저장하지 않았습니다. 대화 상자를 다시 열어 지금의 파일 내용을 확인하십시오.</translation>
    </message>
</context>
</TS>
