#include "platform/render/ModelRenderer.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderSystem.h"

namespace horda {

namespace {

Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void ModelRenderer::register_type(Registry& r) {
    r.component<ModelRenderer>("ModelRenderer")
        .field("model", &ModelRenderer::model)
        .field("color", &ModelRenderer::color)
        .field("emissive", &ModelRenderer::emissive)
        .field("attach", &ModelRenderer::attach);
}

void ModelRenderer::on_enable() { RenderSystem::track(*this, true); }
void ModelRenderer::on_disable() { RenderSystem::track(*this, false); }

void ModelRenderer::ensure_pose() {
    const Model* m = model.model.get();
    if (posed_model_ == m) return;
    posed_model_ = m;
    shown_posed_ = false;
    baked_ = nullptr;  // frames of the model drawn before
    moved_frame_ = -1;
    if (!m) {
        local_.clear();
        joints_.clear();
        return;
    }
    local_ = m->skeleton.rest;
    m->skeleton.model_matrices(local_, joints_);
}

const std::vector<Mat4>& ModelRenderer::joint_matrices() {
    ensure_pose();
    apply_pose();
    if (baked_) {
        const Mat4* joints = baked_->joints(baked_frame_);
        joints_.assign(joints, joints + posed_model_->skeleton.size());
    }
    return joints_;
}

float ModelRenderer::reach() const {
    const Model* m = model.model.get();
    if (!m) return 0;
    const Mat4& world = object().local_to_world();
    const float scale =
        std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
    // Room for the clips: limbs swing out of the rest pose's sphere.
    return m->reach * scale * 1.5f;
}

void ModelRenderer::set_pose(int a, float ta, int b, float tb, float wa) {
    pose_ = {a, b, ta, tb, wa};
    pose_pending_ = true;
    // Out of view or far, the attached children catch up every few frames, so a shot
    // at something unseen or small still finds its head near the joint.
    ++poses_asked_;
    if (!attached_.empty() && pose_due()) apply_pose();
}

void ModelRenderer::set_view(bool out, float distance) {
    out_of_view_ = out;
    pose_interval_ = distance > 30 ? 4 : distance > 15 ? 2 : 1;
}

void ModelRenderer::apply_pose() {
    if (!pose_pending_) return;
    pose_pending_ = false;
    ensure_pose();
    const Model* m = posed_model_;
    if (!m) return;
    const PoseRequest& r = pose_;
    const size_t n = m->skeleton.rest.size();
    auto baked_clip = [&](int clip) {
        return clip >= 0 && clip < static_cast<int>(m->baked.size()) ? &m->baked[static_cast<size_t>(clip)]
                                                                     : nullptr;
    };
    // The local transforms of a clip's frame nearest `t`, or the rest pose.
    auto locals = [&](const BakedClip* clip, float t) {
        return clip ? clip->locals(clip->frame_at(t)) : m->skeleton.rest.data();
    };
    const BakedClip* a = baked_clip(r.a);
    if (a && r.wa >= 1) {
        // One clip: its frame, shared by every object that plays it.
        baked_ = a;
        baked_frame_ = a->frame_at(r.ta);
    } else {
        baked_ = nullptr;
        const JointTransform* now = locals(a, r.ta);
        if (r.wa >= 1) {
            local_.assign(now, now + n);
        } else {
            const JointTransform* before = locals(baked_clip(r.b), r.tb);
            local_.resize(n);
            for (size_t i = 0; i < n; ++i) local_[i] = blend(before[i], now[i], r.wa);
        }
        m->skeleton.model_matrices(local_, joints_);
    }
    shown_posed_ = true;
    held_ = 0;
    move_attached();
}

std::string ModelRenderer::bind_attach_points() {
    attached_.clear();
    if (attach.points.empty()) return {};
    const Model* m = model.model.get();
    if (!m) return "attach points need a model";
    std::vector<JointTransform> rest = m->skeleton.rest;
    std::vector<Mat4> at_rest;
    m->skeleton.model_matrices(rest, at_rest);
    for (const auto& [child, joint] : attach.points) {
        SceneObject* o = nullptr;
        for (const auto& c : object().children())
            if (c->name() == child) o = c.get();
        if (!o) return "attach: no child '" + child + "' of this object";
        const int j = m->skeleton.find(joint);
        if (j < 0) return "attach: the model '" + model.name + "' has no joint '" + joint + "'";
        attached_.push_back({o, j, glm::inverse(at_rest[static_cast<size_t>(j)]) * o->local_matrix()});
    }
    moved_frame_ = -1;  // moved on the next pose, wherever it is
    return {};
}

void ModelRenderer::move_attached() {
    // A baked frame they were last moved to (a clip held at its end, or drawn faster
    // than its frames) leaves them where they are.
    if (baked_ && baked_ == moved_clip_ && baked_frame_ == moved_frame_) return;
    moved_clip_ = baked_;
    moved_frame_ = baked_ ? baked_frame_ : -1;
    const Mat4* joints = pose_joints();
    const int count = posed_model_->skeleton.size();
    for (const Attached& a : attached_) {
        SceneObject* o = a.object.get();
        // A joint of a model swapped for one with fewer joints since they were bound.
        if (!o || a.joint >= count) continue;
        const Mat4 m = joints[a.joint] * a.offset;
        const Vec3 scale(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
        const glm::mat3 r(Vec3(m[0]) / scale.x, Vec3(m[1]) / scale.y, Vec3(m[2]) / scale.z);
        o->set_local_position(Vec3(m[3]));
        o->set_local_rotation(glm::quat_cast(r));
        o->set_local_scale(scale);
    }
}

void ModelRenderer::submit(RenderSystem& system, RenderFrame& frame) {
    ensure_pose();
    // Far away, the pose worked out a frame or three ago is drawn until the next is due
    // (or, should the poses stop coming, until it has been held that long).
    if (pose_pending_ && (!shown_posed_ || pose_due() || ++held_ >= pose_interval())) apply_pose();
    const Model* m = posed_model_;
    if (!m) return;
    const Mat4 world = object().local_to_world();
    const Mat4* joints = pose_joints();
    static const ModelMaterial white;
    for (size_t k = 0; k < m->meshes.size(); ++k) {
        const ModelMesh& mesh = m->meshes[k];
        const Mat4& node = joints[mesh.node];
        const Mat4 to_world = world * node;
        uint32_t first = 0, count = 0;
        if (mesh.skin >= 0) {
            // Joint space to the mesh node's space: the bones of the skinning shader.
            const ModelSkin& skin = m->skins[static_cast<size_t>(mesh.skin)];
            first = static_cast<uint32_t>(frame.bones.size());
            count = static_cast<uint32_t>(skin.joints.size());
            if (baked_) {
                const Mat4* bones = baked_->bones(baked_frame_, k);
                frame.bones.insert(frame.bones.end(), bones, bones + count);
            } else {
                frame.bones.resize(first + count);
                m->skin_bones(mesh, joints, frame.bones.data() + first);
            }
        }
        for (const ModelPrimitive& p : mesh.primitives) {
            const ModelMaterial& mat =
                p.material >= 0 ? m->materials[static_cast<size_t>(p.material)] : white;
            const Color c = times(mat.base_color, color);
            const Color e{mat.emissive.r + emissive.r, mat.emissive.g + emissive.g,
                          mat.emissive.b + emissive.b, 1};
            if (mesh.skin >= 0) frame.skinned.push_back({p.mesh, mat.texture, to_world, c, e, first, count});
            else system.add_instance(frame, p.mesh, mat.texture, false, {to_world, c, e});
        }
    }
}

}  // namespace horda
