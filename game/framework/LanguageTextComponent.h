#pragma once
// LanguageTextComponent: a text element's Chinese and English variants. The
// variant of the run's language shows whenever the element is enabled and
// after every scene load. In a variant, "\n" (backslash, n) and "*" break the line.
// Layouts place it next to the element's Text (registered by LanguageComponents.h).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/framework/Language.h"

class LanguageTextComponent final : public engine::Component {
    ENGINE_COMPONENT(LanguageTextComponent)

public:
    engine::Ref<engine::ui::Text> mText;  // the text on the same object when unset
    /// The variants; an unset one (not given by the layout) leaves the element's text as it
    /// is, an empty one shows as empty.
    std::optional<std::string> ChineseText;
    std::optional<std::string> EnglishText;
    /// Chinese source words replaced on enable, pairwise by TextArr2.
    std::vector<std::string> TextArr{"对", "不", "加载", "戏", "附件", "范围"};
    std::vector<std::string> TextArr2{"确定", "取消", "加载中", "开始", "配件", "开始射击"};

    /// Shows the variant of `language`; an unset variant leaves the element as it is.
    void ChangLanguage(Language language);

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
};
