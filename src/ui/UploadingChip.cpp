#include "ui/UploadingChip.h"

#include "ui/Spinner.h"

namespace tolva {
namespace {

constexpr int mostDots = 3;
constexpr std::chrono::milliseconds dotInterval{400};

} // namespace

UploadingChip::UploadingChip() : Surface(Axis::horizontal, 6), m_label(label({}, Font{10}.semibold(), Color::white)) {
    showDots(mostDots);
    m_label->setFixedSize(m_label->sizeHint());
    setViews({spinner(13, Color::white), m_label});
    padding(8, 5)->fill(Color::black.opacity(0.6), capsuleRadius)->border(Color::white.opacity(0.14));
    m_dotTimer.callOnTimeout(this, [this] { showDots(m_dotCount % mostDots + 1); });
}

void UploadingChip::showDots(int count) {
    m_dotCount = count;
    m_label->setText("Uploading" + QString(count, u'.'));
}

void UploadingChip::showEvent(QShowEvent*) {
    showDots(1);
    m_dotTimer.start(dotInterval);
}

void UploadingChip::hideEvent(QHideEvent*) {
    m_dotTimer.stop();
}

} // namespace tolva
