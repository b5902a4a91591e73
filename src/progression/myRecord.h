#pragma once
// The record panel inside a level: the level's best time, shown once the level has a tier,
// with an extra badge for a gem ("platino" or "max").
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;
class Watermelon;

class myRecord : public platform::Component {
  public:
    // Content.
    platform::Ref<platform::Text> textorecord;
    platform::Ref<platform::Entity> recordSeVe;  // the panel's contents
    platform::Ref<platform::Entity> creators;    // the gem badge

    // State.
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<quimby::Watermelon> watermelon;
    platform::Ref<platform::Image> imagenPropia;  // the image on the same entity

    void start() override;
};

}  // namespace quimby
