/*
 * Keeps what game code wants from an agent in `nav_` and passes joining, leaving and placing on to
 * the NavigationSystem. A destination is only stored and flagged here, so it can be set before the
 * agent has a system or a place in the crowd. Enabling joins the world's system if there is one.
 */
#include "platform/navigation/NavAgent.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationSystem.h"

namespace horda {

NavAgent::~NavAgent() {
    // Normally gone at on_disable; an agent torn down without it leaves no pointer behind.
    if (nav_.system) nav_.system->remove_agent(*this);
}

// Setting an exactly equal destination again leaves the dirty flag alone, so repeated calls with a
// fixed target do not renew the request.
void NavAgent::set_destination(const Vec3& destination) {
    if (nav_.has_destination && destination == nav_.destination) return;
    nav_.destination = destination;
    nav_.has_destination = true;
    nav_.destination_dirty = true;
}

// The object is moved first, so it stays at `position` even when this returns false.
bool NavAgent::warp(const Vec3& position) {
    object().set_position(position);
    return nav_.system && nav_.system->place(*this);
}

Vec3 NavAgent::velocity() const {
    if (!nav_.system || nav_.index < 0 || !nav_.system->crowd()) return Vec3(0);
    const dtCrowdAgent* a = nav_.system->crowd()->agent(nav_.index);
    return a ? Vec3(a->vel[0], a->vel[1], a->vel[2]) : Vec3(0);
}

void NavAgent::on_enable() {
    if (auto* nav = world().system<NavigationSystem>()) nav->add_agent(*this);
}

void NavAgent::on_disable() {
    if (nav_.system) nav_.system->remove_agent(*this);
}

void NavAgent::reserve_crowd(World& world, int count) {
    if (auto* navigation = world.system<NavigationSystem>()) navigation->reserve_agents(world, count);
}

void NavAgent::register_type(Registry& r) {
    r.component<NavAgent>("NavAgent")
        .field("speed", &NavAgent::speed)
        .field("angularSpeed", &NavAgent::angular_speed)
        .field("acceleration", &NavAgent::acceleration)
        .field("stoppingDistance", &NavAgent::stopping_distance)
        .field("radius", &NavAgent::radius)
        .field("height", &NavAgent::height)
        .field("isStopped", &NavAgent::is_stopped);
}

}  // namespace horda
