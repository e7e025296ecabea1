// UIImage: until sprites carry pictures, a sprite's colour tints the image.
#include "platform/ui/UIImage.h"

#include "platform/ui/Sprite.h"

glm::vec4 UIImage::DrawColor() const {
    glm::vec4 c = EffectiveColor();
    if (sprite) c *= sprite->color;
    return c;
}
