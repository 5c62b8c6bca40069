#pragma once
// ImageManage: labels a strip of ten prop pictures: each text gets the name part
// of its entry in `dirs` ("2-火箭筒" -> "火箭筒"), each image the picture at its position.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ImageManage final : public engine::Component {
    ENGINE_COMPONENT(ImageManage)

public:
    std::vector<std::string> imageList;                  // pictures, in strip order
    std::vector<engine::Ref<engine::ui::Image>> images;  // where they show
    std::vector<engine::Ref<engine::ui::Text>> texts;    // the labels
    std::vector<std::string> dirs;                       // "number-name" of each prop

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
