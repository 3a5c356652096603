#pragma once

#include "onboarding/demos/Demos.h"
#include "ui/Disclosure.h"
#include "ui/Kit.h"

namespace tolva {

/// The "See how it works" row of a settings card. Its demonstration exists only while it is open.
class FeatureExplainer : public Surface {
    Q_OBJECT

public:
    explicit FeatureExplainer(std::function<DemoStage*()> demo);

private:
    void setOpen(bool isOpen);
    void refreshHeader();
    void drawBadge(Painter& painter, const QRectF& bounds) const;

    std::function<DemoStage*()> m_demo;
    bool m_isOpen = false;
    Button* m_header;
    Label* m_title;
    TolvaIcon* m_chevron;
    Disclosure* m_body;
    AnimatedValue m_hover;
    AnimatedValue m_openness;
};

} // namespace tolva
