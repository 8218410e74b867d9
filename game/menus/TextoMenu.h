#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class RectTransform;
class SceneObject;
class Text;
}  // namespace horda

// The player's menu text size ("tamano_texto_menu") on every text below its object (a menu
// canvas, a panel, shown or hidden): each text's size as the level file made it, times the
// setting, shrunk where it must be so the text stays inside its rectangle across (and, in a
// button, inside the button's height too): a long text or a large size never overflows its
// button. Fitted again when the setting, the text or its rectangle changes.
//
// Level data: none.
class TextoMenu : public horda::Component {
public:
    void on_start() override;
    void on_update() override;

    static void register_type(horda::Registry& r);

private:
    struct Letra {
        horda::Ref<horda::Text> text;
        horda::Ref<horda::RectTransform> rect;
        horda::Ref<horda::RectTransform> boton;  // the button it sits in, if any
        float size = 0;                          // as the level file made it
        std::string ajustado;                    // the text, rectangle and setting last fitted
        horda::Vec2 rect_ajustado{-1};
        long long version = -1;
    };
    void recordar(horda::SceneObject& o, horda::RectTransform* boton);
    void ajustar(Letra& l, float escala) const;

    std::vector<Letra> letras_;
};
