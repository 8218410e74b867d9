/*
 * Records the canvas's controls as the level made them, then rewrites their transforms, colours
 * and font sizes from those records and the current settings. on_start fills the records once
 * through recordar; on_update calls aplicar when the settings version or the screen shape changes.
 * aplicar turns the saved layout into disposicion_, and disponer writes it to the objects. The
 * layout editor goes through colocar, which applies the same limits before it calls disponer.
 * Records refer to each other by index, so their order must not change after the start.
 */
#include "game/player/AjustesHUD.h"

#include <algorithm>

#include "game/settings/AlmacenAjustes.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace horda;

// Gives a copy the index of its original, so both share one layout entry. An object that is
// neither gives -1.
int AjustesHUD::editable_de(const SceneObject& o) const {
    for (size_t k = 0; k < editables.size(); ++k)
        if (editables[k].get() == &o) return int(k);
    for (size_t i = 0; i < copias.size() && i < originales.size(); ++i)
        if (copias[i].get() == &o)
            for (size_t k = 0; k < editables.size(); ++k)
                if (editables[k].get() == originales[i].get()) return int(k);
    return -1;
}

// Walks the tree depth first, passing down what the contents inherit: being inside a button, the
// editable they belong to and their parent's entry in rects_. It must run before disponer changes
// anything, or changed values would be taken for the level's.
void AjustesHUD::recordar(SceneObject& o, bool espejo, bool en_boton, int control, int padre) {
    const bool es_boton = o.get_component<Button>() != nullptr;
    const int propio = editable_de(o);
    const bool es_copia = propio >= 0 && editables[size_t(propio)].get() != &o;
    if (propio >= 0) control = propio;
    int aqui = -1;
    if (RectTransform* rt = o.get_component<RectTransform>()) {
        aqui = int(rects_.size());
        Image* img = o.get_component<Image>();
        rects_.push_back({rt, rt->anchor_min, rt->anchor_max, rt->pivot, rt->anchored_position,
                          rt->size_delta, espejo, en_boton || es_boton, es_boton && !en_boton, control,
                          propio >= 0, img, img ? img->corner_radius : 0.0f});
        // Only the original fills controles_, so bounds and size are measured from it. A copy
        // still has raiz_control set, which makes disponer centre it at the same place.
        if (propio >= 0 && !es_copia) controles_[size_t(propio)] = {aqui, padre};
    }
    if (en_boton || es_boton)
        if (Image* img = o.get_component<Image>()) botones_.push_back({img, img->color.a});
    if (Text* t = o.get_component<Text>()) letras_.push_back({t, t->font_size});
    for (const auto& c : o.children()) {
        // Below the canvas's own children only the stick's ring is mirrored; other contents move
        // with their parent and keep their inner order from left to right.
        const bool anillo = palanca && palanca->base && c.get() == &palanca->base->object();
        recordar(*c, anillo, en_boton || es_boton, control, aqui);
    }
}

void AjustesHUD::on_start() {
    if (Image* m = mira.get()) mira_original_ = m->color;
    if (palanca) radio_original_ = palanca->radius;
    // Sized before the walks because recordar writes by editable index. An editable that no walk
    // reaches keeps rect -1 and is left out of the placement.
    controles_.assign(editables.size(), {});
    // The controls and readouts shown in play, and the editable controls that show only
    // at times (the door's); the panels that start hidden (pause, result, loading, the
    // settings screen) keep the layout they were made with.
    for (const auto& c : object().children())
        if (c->active_self()) recordar(*c, true, false, -1, -1);
    for (const auto& c : object().children())
        if (!c->active_self() && editable_de(*c) >= 0) recordar(*c, true, false, -1, -1);
    aplicar();
}

void AjustesHUD::on_update() {
    if (AlmacenAjustes::of(world()).version() != version_ || DisposicionesHUD::forma(world().app()) != forma_)
        aplicar();
}

// Layout entries are keyed by object name, so two editables with the same name would share one
// place.
std::string AjustesHUD::nombre(int k) const {
    const SceneObject* o = editables[size_t(k)].get();
    return o ? o->name() : "";
}

Vec2 AjustesHUD::lienzo() const {
    const Canvas* c = object().get_component<Canvas>();
    return c ? c->size() : Vec2(1280, 720);
}

// Turns the parent's anchors into canvas units, which is right only for a parent that spans its
// anchors. Anchors from (0, 0) to (0.5, 1) on a 1280 by 720 canvas give a zone of 640 by 720.
UiRect AjustesHUD::limites(int k) const {
    const Vec2 l = lienzo();
    const int p = controles_[size_t(k)].padre;
    if (p < 0) return {Vec2(0), l};
    return {rects_[size_t(p)].anchor_min * l, rects_[size_t(p)].anchor_max * l};
}

// Needs a recorded entry for k, since a rect of -1 can't index rects_.
Vec2 AjustesHUD::tamano(int k) const {
    const Rect& r = rects_[size_t(controles_[size_t(k)].rect)];
    return r.size * (r.boton ? AlmacenAjustes::of(world()).ajustes().tamano_botones : 1.0f);
}

// Centres are fractions of the whole canvas, even for a control inside a zone; disponer converts
// them to the zone's anchors.
AjustesHUD::Colocacion AjustesHUD::colocacion_en(int k, const DisposicionesHUD::Disposicion& d) const {
    if (const auto it = d.find(nombre(k)); it != d.end()) return it->second;
    // The level's place: the centre of its rectangle in its bounds.
    const Rect& r = rects_[size_t(controles_[size_t(k)].rect)];
    const RectPlacement p{r.anchor_min, r.anchor_max, r.pivot, r.position, r.size};
    return {rect_layout::rect_in_parent(limites(k), p).center() / lienzo(), 1};
}

AjustesHUD::Colocacion AjustesHUD::colocacion(int k) const { return colocacion_en(k, disposicion_); }

UiRect AjustesHUD::ocupa(int k, const Colocacion& c) const {
    const Vec2 centro = c.centro * lienzo(), mitad = tamano(k) * c.escala * 0.5f;
    return {centro - mitad, centro + mitad};
}

// Settles the scale first, because the range left for the centre depends on the scaled size. A
// size that isn't positive on both axes returns the place unchanged, which also avoids dividing by
// zero.
AjustesHUD::Colocacion AjustesHUD::limitar(int k, Colocacion c) const {
    const UiRect b = limites(k);
    const Vec2 t = tamano(k);
    if (!(t.x > 0 && t.y > 0)) return c;
    const Rect& r = rects_[size_t(controles_[size_t(k)].rect)];
    const bool pulsado = r.boton || (palanca && palanca->base && r.rect.get() == palanca->base.get());
    // The shorter side sets the least scale: a button of 100 by 50 needs at least 64 / 50 = 1.28.
    const float lo =
        std::max(DisposicionesHUD::kEscalaMin, pulsado ? kLadoMinimo / std::min(t.x, t.y) : 0.0f);
    const float hi = std::min({DisposicionesHUD::kEscalaMax, b.size().x / t.x, b.size().y / t.y});
    // When the bounds allow less than the least scale, the least scale wins; std::clamp also
    // requires its upper limit not to be below the lower.
    c.escala = std::clamp(c.escala, lo, std::max(lo, hi));
    const Vec2 mitad = t * c.escala * 0.5f, l = lienzo();
    Vec2 centro = c.centro * l;
    // A control 100 wide in bounds from 0 to 1280 keeps its centre between 50 and 1230. One too
    // large for an axis is centred on it.
    for (int i = 0; i < 2; ++i)
        centro[i] = b.min[i] + mitad[i] <= b.max[i] - mitad[i]
                        ? std::clamp(centro[i], b.min[i] + mitad[i], b.max[i] - mitad[i])
                        : b.center()[i];
    c.centro = centro / l;
    return c;
}

// Compares places, not what is on screen, so a hidden editable still counts.
bool AjustesHUD::tapa(int k, const UiRect& r, const DisposicionesHUD::Disposicion& d) const {
    for (int j = 0; j < int(editables.size()); ++j) {
        if (j == k || controles_[size_t(j)].rect < 0) continue;
        const UiRect o = ocupa(j, colocacion_en(j, d));
        const Vec2 lo = glm::max(r.min, o.min), hi = glm::min(r.max, o.max);
        if (hi.x <= lo.x || hi.y <= lo.y) continue;
        // Squares of 100 and 200 that share 60 by 100 overlap by 6000, more than half of the
        // smaller one's 10000, so the place is refused.
        const float comun = (hi.x - lo.x) * (hi.y - lo.y);
        const float menor = std::min(r.size().x * r.size().y, o.size().x * o.size().y);
        if (comun > 0.5f * menor) return true;
    }
    return false;
}

// Rebuilds disposicion_ from the settings, so a place set by colocar without saving is lost here.
void AjustesHUD::aplicar() {
    const AlmacenAjustes& almacen = AlmacenAjustes::of(world());
    version_ = almacen.version();
    forma_ = DisposicionesHUD::forma(world().app());
    if (Canvas* c = object().get_component<Canvas>()) c->apply_screen(world().app());
    // The saved layout of this shape, each control kept inside its bounds; one that
    // covers another here gives the default.
    disposicion_.clear();
    const DisposicionesHUD::Disposicion& guardada = almacen.ajustes().disposicion_hud.de(forma_);
    for (int k = 0; k < int(editables.size()); ++k)
        if (controles_[size_t(k)].rect >= 0 && guardada.count(nombre(k)))
            disposicion_[nombre(k)] = limitar(k, guardada.at(nombre(k)));
    // A separate pass, because tapa needs the other controls' final places and the first loop is
    // still filling them in.
    for (int k = 0; k < int(editables.size()); ++k)
        if (controles_[size_t(k)].rect >= 0 && disposicion_.count(nombre(k)) &&
            tapa(k, ocupa(k, disposicion_[nombre(k)]), disposicion_)) {
            world().log().error("la disposicion del HUD para " + forma_ + " pone " + nombre(k) +
                                " sobre otro control: se usa la disposicion por defecto");
            disposicion_.clear();
            break;
        }
    disponer();
}

// An index out of range or without an entry is ignored. A refused place falls back to the one in
// effect, so the control stops moving while the drag goes on.
void AjustesHUD::colocar(int k, Colocacion c, bool guardar) {
    if (k < 0 || k >= int(editables.size()) || controles_[size_t(k)].rect < 0) return;
    c = limitar(k, c);
    if (tapa(k, ocupa(k, c), disposicion_)) c = colocacion(k);
    disposicion_[nombre(k)] = c;
    disponer();
    if (!guardar) return;
    AlmacenAjustes& almacen = AlmacenAjustes::of(world());
    Ajustes a = almacen.ajustes();
    // The shape's saved entries are replaced by the whole layout in effect, not just by control k.
    a.disposicion_hud.quitar(forma_);
    for (const auto& [n, col] : disposicion_) a.disposicion_hud.poner(forma_, n, col);
    almacen.cambiar(a);
    // Taking the version after the save keeps on_update from running aplicar again for this
    // change.
    version_ = almacen.version();
}

void AjustesHUD::restablecer() {
    AlmacenAjustes& almacen = AlmacenAjustes::of(world());
    Ajustes a = almacen.ajustes();
    a.disposicion_hud.quitar(forma_);
    almacen.cambiar(a);
    aplicar();
}

int AjustesHUD::control_en(Vec2 pantalla) const {
    for (int k = int(editables.size()) - 1; k >= 0; --k) {
        const int i = controles_[size_t(k)].rect;
        const SceneObject* o = editables[size_t(k)].get();
        if (i < 0 || !o || !o->active_in_hierarchy()) continue;
        if (const RectTransform* rt = rects_[size_t(i)].rect.get();
            rt && rectangle_contains_screen_point(*rt, pantalla))
            return k;
    }
    return -1;
}

// Undoes the left-handed mirroring so the editor works in the coordinates that are saved: a point
// a quarter of the way across gives x 0.25, or 0.75 when left-handed.
Vec2 AjustesHUD::punto(Vec2 pantalla) const {
    const RectTransform* rt = object().get_component<RectTransform>();
    if (!rt) return Vec2(0.5f);
    const UiRect area = rt->world_rect();
    Vec2 p = (pantalla - area.min) / glm::max(area.size(), Vec2(1));
    if (AlmacenAjustes::of(world()).ajustes().zurdo) p.x = 1 - p.x;
    return p;
}

// Starts each pass from the recorded values, so running it again with the same settings gives the
// same result.
void AjustesHUD::disponer() {
    const Ajustes& a = AlmacenAjustes::of(world()).ajustes();
    if (palanca) palanca->release();
    for (const Rect& r : rects_) {
        RectTransform* rt = r.rect.get();
        if (!rt) continue;
        Vec2 amin = r.anchor_min, amax = r.anchor_max, pivot = r.pivot, pos = r.position, size = r.size;
        const bool colocado = r.control >= 0 && disposicion_.count(nombre(r.control));
        const float escala = colocado ? disposicion_.at(nombre(r.control)).escala : 1.0f;
        if (r.boton) {
            size *= a.tamano_botones;
            // An icon 10 units off its button's centre moves to 15 at button size 1.5, while the
            // button keeps its own offset.
            if (!r.raiz_boton) pos *= a.tamano_botones;
        }
        size *= escala;
        if (!r.raiz_control) pos *= escala;
        if (Image* img = r.image.get())
            img->corner_radius = r.radio * escala * (r.boton ? a.tamano_botones : 1.0f);
        if (colocado && r.raiz_control) {
            // The centre, in the bounds the anchors measure from (the canvas or the zone).
            const UiRect b = limites(r.control);
            const Vec2 centro = disposicion_.at(nombre(r.control)).centro * lienzo();
            // Both anchors meet at the centre, as a fraction of the bounds: x 960 in a zone from
            // 640 to 1280 gives 0.5.
            amin = amax = (centro - b.min) / glm::max(b.size(), Vec2(1));
            pivot = Vec2(0.5f);
            pos = Vec2(0);
        }
        if (a.zurdo && r.espejo) {
            // Swapping first keeps the minimum below the maximum: 0.1 and 0.3 become 0.7 and 0.9.
            std::swap(amin.x, amax.x);
            amin.x = 1 - amin.x;
            amax.x = 1 - amax.x;
            pivot.x = 1 - pivot.x;
            pos.x = -pos.x;
        }
        rt->anchor_min = amin;
        rt->anchor_max = amax;
        rt->pivot = pivot;
        rt->anchored_position = pos;
        rt->size_delta = size;
    }
    if (palanca) {
        const int k = palanca->base ? editable_de(palanca->base->object()) : -1;
        // The stick's radius grows with its ring's layout scale.
        palanca->radius = radio_original_ * (k >= 0 ? colocacion(k).escala : 1.0f);
        // Comes after the loop, as the rest position is taken from the transforms just written.
        palanca->take_rest_from_layout();
    }
    for (const Color& c : botones_)
        if (Image* img = c.image.get()) img->color.a = c.alpha * a.opacidad_botones;
    for (const Letra& l : letras_)
        if (Text* t = l.text.get()) t->font_size = l.size * a.tamano_texto;
    // High contrast: a bright green, fully opaque crosshair reads on the night and on a zombie.
    if (Image* m = mira.get()) m->color = a.mira_contraste ? horda::Color{0.2f, 1, 0.2f, 1} : mira_original_;
}

void AjustesHUD::register_type(Registry& r) {
    r.component<AjustesHUD>("AjustesHUD")
        .field("mira", &AjustesHUD::mira)
        .field("palanca", &AjustesHUD::palanca)
        .field("editables", &AjustesHUD::editables)
        .field("copias", &AjustesHUD::copias)
        .field("originales", &AjustesHUD::originales);
}
