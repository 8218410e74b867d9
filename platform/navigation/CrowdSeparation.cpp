/*
 * Resolves overlaps between walking agents by editing their positions in place. One call collects
 * the walkers, bins them by hashed ground cell with a counting sort, then tests each walker
 * against the nine cells around it and moves both sides of an overlapping pair. The buffers are
 * refilled from the crowd on each call that finds work.
 */
#include "platform/navigation/CrowdSeparation.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

namespace horda {

namespace {

// Unsigned arithmetic lets negative cell coordinates wrap, and the mask acts as a modulo because
// the table size is a power of two.
uint32_t cell_hash(int x, int z, uint32_t mask) {
    return (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u) & mask;
}

}  // namespace

void CrowdSeparation::separate(dtCrowd& crowd) {
    members_.clear();
    float max_radius = 0;
    for (int i = 0; i < crowd.getAgentCount(); ++i) {
        dtCrowdAgent* a = crowd.getEditableAgent(i);
        if (!a || !a->active || a->state != DT_CROWDAGENT_STATE_WALKING) continue;
        members_.push_back({a->npos, a->params.radius, 0});
        max_radius = std::max(max_radius, a->params.radius);
    }
    // A largest radius of zero would give cells of zero width, and cell_of divides by that width.
    if (members_.size() < 2 || max_radius <= 0) return;
    // A grid of cells two radii wide, hashed into a table of a power of two: every
    // overlapping pair lies in neighbouring cells.
    const float cell = 2 * max_radius;
    // At least two buckets per member: 5 members give 16.
    uint32_t size = 1;
    while (size < members_.size() * 2) size <<= 1;
    const uint32_t mask = size - 1;
    auto cell_of = [&](const float* p, int& x, int& z) {
        x = static_cast<int>(std::floor(p[0] / cell));
        z = static_cast<int>(std::floor(p[2] / cell));
    };
    starts_.assign(size + 1, 0);
    for (Member& m : members_) {
        int x, z;
        cell_of(m.pos, x, z);
        m.cell = cell_hash(x, z, mask);
        ++starts_[m.cell + 1];
    }
    // Counts become start offsets: two members in cell 1 of 4 turn 0,0,2,0,0 into 0,0,2,2,2, so
    // cell h spans starts_[h] up to starts_[h + 1].
    for (uint32_t i = 0; i < size; ++i) starts_[i + 1] += starts_[i];
    order_.resize(members_.size());
    // A copy to advance while filling, as the lookups below still need starts_ unchanged.
    next_.assign(starts_.begin(), starts_.end() - 1);
    for (uint32_t i = 0; i < members_.size(); ++i) order_[next_[members_[i].cell]++] = i;
    for (uint32_t i = 0; i < members_.size(); ++i) {
        Member& a = members_[i];
        int x, z;
        cell_of(a.pos, x, z);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) {
                const uint32_t h = cell_hash(x + dx, z + dz, mask);
                for (uint32_t k = starts_[h]; k < starts_[h + 1]; ++k) {
                    const uint32_t j = order_[k];
                    if (j <= i) continue;  // each pair once
                    Member& b = members_[j];
                    const float ex = b.pos[0] - a.pos[0], ez = b.pos[2] - a.pos[2];
                    const float reach = a.radius + b.radius;
                    const float d2 = ex * ex + ez * ez;
                    if (d2 >= reach * reach) continue;
                    float d = std::sqrt(d2), ux = 0, uz = 0;
                    if (d > 1e-4f) {
                        ux = ex / d;
                        uz = ez / d;
                    } else {
                        // On top of each other: apart along a direction of their own.
                        const float t = static_cast<float>(i * 7 + j * 13);
                        ux = std::cos(t);
                        uz = std::sin(t);
                        d = 0;
                    }
                    // Each side yields half the overlap: two radii of 0.5 at distance 0.6 move 0.2
                    // each.
                    const float half = 0.5f * (reach - d);
                    a.pos[0] -= ux * half;
                    a.pos[2] -= uz * half;
                    b.pos[0] += ux * half;
                    b.pos[2] += uz * half;
                }
            }
    }
}

}  // namespace horda
