#include "game/player/AjustesHUD.h"

#include "game/settings/AlmacenAjustes.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace horda;

void AjustesHUD::recordar(SceneObject& o, bool espejo, bool en_boton) {
    const bool es_boton = o.get_component<Button>() != nullptr;
    if (RectTransform* rt = o.get_component<RectTransform>())
        rects_.push_back({rt, rt->anchor_min, rt->anchor_max, rt->pivot, rt->anchored_position, rt->size_delta, espejo,
                          en_boton || es_boton, es_boton && !en_boton});
    if (en_boton || es_boton)
        if (Image* img = o.get_component<Image>()) botones_.push_back({img, img->color.a});
    if (Text* t = o.get_component<Text>()) letras_.push_back({t, t->font_size});
    for (const auto& c : o.children()) {
        const bool anillo = palanca && palanca->base && c.get() == &palanca->base->object();
        recordar(*c, anillo, en_boton || es_boton);
    }
}

void AjustesHUD::on_start() {
    if (Image* m = mira.get()) mira_original_ = m->color;
    // The controls and readouts shown in play; the panels that start hidden (pause, result,
    // loading, the settings screen) keep the layout they were made with.
    for (const auto& c : object().children())
        if (c->active_self()) recordar(*c, true, false);
    aplicar();
}

void AjustesHUD::on_update() {
    if (AlmacenAjustes::of(world()).version() != version_) aplicar();
}

void AjustesHUD::aplicar() {
    const AlmacenAjustes& almacen = AlmacenAjustes::of(world());
    version_ = almacen.version();
    const Ajustes& a = almacen.ajustes();
    if (palanca) palanca->release();
    for (const Rect& r : rects_) {
        RectTransform* rt = r.rect.get();
        if (!rt) continue;
        Vec2 amin = r.anchor_min, amax = r.anchor_max, pivot = r.pivot, pos = r.position, size = r.size;
        if (r.boton) {
            size *= a.tamano_botones;
            if (!r.raiz_boton) pos *= a.tamano_botones;
        }
        if (a.zurdo && r.espejo) {
            amin.x = 1 - r.anchor_max.x;
            amax.x = 1 - r.anchor_min.x;
            pivot.x = 1 - r.pivot.x;
            pos.x = -pos.x;
        }
        rt->anchor_min = amin;
        rt->anchor_max = amax;
        rt->pivot = pivot;
        rt->anchored_position = pos;
        rt->size_delta = size;
    }
    if (palanca) palanca->take_rest_from_layout();
    for (const Color& c : botones_)
        if (Image* img = c.image.get()) img->color.a = c.alpha * a.opacidad_botones;
    for (const Letra& l : letras_)
        if (Text* t = l.text.get()) t->font_size = l.size * a.tamano_texto;
    // High contrast: a bright green, fully opaque crosshair reads on the night and on a zombie.
    if (Image* m = mira.get()) m->color = a.mira_contraste ? horda::Color{0.2f, 1, 0.2f, 1} : mira_original_;
}

void AjustesHUD::register_type(Registry& r) {
    r.component<AjustesHUD>("AjustesHUD").field("mira", &AjustesHUD::mira).field("palanca", &AjustesHUD::palanca);
}
