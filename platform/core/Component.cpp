/*
 * Connects a component to the world that runs it, reached through the object it is attached to.
 * Delayed calls, routines and log lines are handed to that world, which does the scheduling. These
 * calls need an attached object, since they follow the object pointer unchecked.
 */
#include "platform/core/Component.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace horda {

Component::~Component() = default;

World& Component::world() const { return object_->world(); }
Time& Component::time() const { return object_->world().time(); }

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an object, or outside a scene, only the flag changes and the world is not told.
    if (object_ && object_->scene()) world().component_enabled_changed(*this);
}

void Component::invoke(const std::string& operation, float seconds) {
    const TypeInfo* t = type_info();
    const OpInfo* op = t ? t->find_op(operation) : nullptr;
    // A delayed call carries no argument, so operations that expect one are refused like unknown
    // names.
    if (!op || op->arg != ArgKind::None) {
        world().log().error(describe() + ": cannot invoke '" + operation +
                            "' (no operation without argument)");
        return;
    }
    world().schedule_invoke(*this, *op, seconds);
}

void Component::cancel_invokes() { world().cancel_invokes(*this); }

bool Component::is_invoking(const std::string& operation) const {
    return world().is_invoking(*this, operation);
}

void Component::start_routine(Routine routine) { world().start_routine(*this, std::move(routine)); }

void Component::stop_routines() { world().stop_routines(*this); }

void Component::log(const std::string& line) const { world().log().debug(line); }

const TypeInfo* Component::type_info() const {
    // Looked up by dynamic type on first use; a failed lookup is not remembered and is tried
    // again.
    if (!type_) type_ = Registry::instance().find(typeid(*this));
    return type_;
}

std::string Component::describe() const {
    const TypeInfo* t = type_info();
    return (object_ ? object_->path() : std::string("?")) + " [" + (t ? t->name : std::string("component")) +
           "]";
}

}  // namespace horda
