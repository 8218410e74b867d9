#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/ModelAttach.h"
#include "platform/render/ModelRef.h"

namespace horda {

class BakedClip;
class Registry;
struct RenderFrame;
class RenderSystem;

// Draws a model (assets/models/NAME.glb) at its object's world transform: rigid meshes
// instanced with every other object that draws them, skinned meshes with their own pose,
// instanced with the others of the same model (see SkinnedBatches.h). An Animator on this object or above it
// poses the model from its states' clips; without one the model keeps its rest pose.
//
// Level data keys (defaults): "model" null (a model name), "color" white (multiplies
//   the materials' colours), "emissive" black (added), "attach" {} (see ModelAttach.h),
//   "enabled" true.
class ModelRenderer : public Component {
public:
    ModelRef model;
    Color color;
    Color emissive{0, 0, 0, 1};
    ModelAttach attach;

    ModelRenderer() { attach.owner = this; }

    // The pose: clip `a` at time `ta` weighted `wa` against clip `b` at `tb` (a clip
    // -1 is the rest pose), from the clips' baked frames nearest those times (see
    // BakedClip.h): one clip is its frame as it is, shared with every other object
    // playing it; a fade blends the two frames. Worked out when it is drawn or read: a
    // model the last frame left out of view costs nothing here, and its attached
    // children (hit zones) follow their joints every fourth frame only; a model in view
    // moves them at once, unless it is far (see set_view): then it is drawn and moved
    // every second or fourth frame.
    void set_pose(int a, float ta, int b, float tb, float wa);
    // Joint space to the object's space, in the current pose (rest pose before any).
    const std::vector<Mat4>& joint_matrices();
    // Adds this frame's draws.
    void submit(RenderSystem& system, RenderFrame& frame);
    // What the render system made of it this frame: out of view (false again once
    // drawn), or in view `distance` from the eye. In view beyond 15 m the pose is worked
    // out for drawing every second frame, beyond 30 m every fourth: too small a figure
    // to tell. Reading the joints always gets this frame's pose.
    void set_view(bool out, float distance);
    bool out_of_view() const { return out_of_view_; }
    // Every how many frames the pose is worked out for drawing and the attached children follow.
    unsigned pose_interval() const { return out_of_view_ ? 4 : pose_interval_; }
    // How far from its object's origin it may draw, in world units (culling).
    float reach() const;

    // Resolves the attach points; "" on success, else why not.
    std::string bind_attach_points();

    static void register_type(Registry& r);

protected:
    void on_enable() override;
    void on_disable() override;

private:
    struct Attached {
        Ref<SceneObject> object;
        int joint = 0;
        Mat4 offset{1};  // the child in the joint's space, at rest
    };
    void ensure_pose();
    // Works out the pose last asked for, if not done yet.
    void apply_pose();
    void move_attached();
    // Whether this frame's pose is due (a different frame for each model).
    bool pose_due() const { return (poses_asked_ + handle_index()) % pose_interval() == 0; }

    struct PoseRequest {
        int a = -1, b = -1;
        float ta = 0, tb = 0, wa = 1;
    };
    PoseRequest pose_;
    bool pose_pending_ = false;
    bool out_of_view_ = false;
    unsigned pose_interval_ = 1;
    unsigned poses_asked_ = 0;
    bool shown_posed_ = false;  // a pose was worked out since the model was set
    unsigned held_ = 0;         // frames drawn since, the newer pose not worked out

    // The pose: a frame of one of the model's baked clips, shared with every object that
    // plays it, or (a blend, the rest pose) worked out here.
    const BakedClip* baked_ = nullptr;
    int baked_frame_ = 0;
    std::vector<JointTransform> local_;
    std::vector<Mat4> joints_;
    const Mat4* pose_joints() const { return baked_ ? baked_->joints(baked_frame_) : joints_.data(); }
    std::vector<Attached> attached_;
    const BakedClip* moved_clip_ = nullptr;  // the frame the attached children were moved to
    int moved_frame_ = -1;
    const Model* posed_model_ = nullptr;
};

}  // namespace horda
