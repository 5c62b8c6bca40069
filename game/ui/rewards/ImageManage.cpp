/*
 * Fills the strip once at start, pairing labels and pictures by position; where the lists differ
 * in length, the surplus is left untouched.
 */
#include "game/ui/rewards/ImageManage.h"

void ImageManage::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("imageList", imageList);
    visitor.Field("images", images);
    visitor.Field("texts", texts);
}

void ImageManage::Start() {
    dirs = {"1-随机汽车", "2-火箭筒",   "3-随即飞机", "4-散弹枪",  "5-手雷无限",
            "6-随机坦克", "7-双倍阳光", "8-冲锋枪",   "9-手雷*10", "10-子弹无限"};
    for (size_t i = 0; i < texts.size() && i < dirs.size(); ++i) {
        if (!texts[i]) continue;
        const size_t dash = dirs[i].find('-');
        // Cuts at the first dash only: "10-子弹无限" has it at index 2 and gives "子弹无限".
        texts[i]->text = dash == std::string::npos ? dirs[i] : dirs[i].substr(dash + 1);
    }
    for (size_t i = 0; i < images.size() && i < imageList.size(); ++i)
        if (images[i]) images[i]->SetSprite(imageList[i]);
}
