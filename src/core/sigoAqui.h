#pragma once
// Shows one set of entities for character 4 and another for everyone else.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace quimby {

class gameMANAGEMENT;

class sigoAqui : public platform::Component {
  public:
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<platform::Entity> sigueaqui;
    platform::Ref<platform::Entity> sigueaquiUI;
    platform::Ref<platform::Entity> nosiguenaqui;

    void start() override;
};

}  // namespace quimby
