// Shared set-up for the physics tests: objects with bodies and colliders, each with a recorder
// of the contact callbacks it receives.
#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/Harness.h"

namespace test {

// Writes "Enter ground", "Stay ground", "TriggerExit coin"... one line per callback.
class ContactLog : public eng::Behaviour {
 public:
  std::vector<std::string> lines;
  std::vector<eng::Collision> collisions;  // the last few, contacts not kept
  // Replaced as a whole by each collision callback, Exit included, so read it before stepping past
  // the contact of interest.
  std::vector<eng::ContactPoint> lastContacts;

  void OnCollisionEnter(const eng::Collision& c) override { Note("Enter", c); }
  void OnCollisionStay(const eng::Collision& c) override { Note("Stay", c); }
  void OnCollisionExit(const eng::Collision& c) override { Note("Exit", c); }
  void OnTriggerEnter(eng::Collider* other) override { lines.push_back("TriggerEnter " + other->gameObject()->name); }
  void OnTriggerStay(eng::Collider* other) override { lines.push_back("TriggerStay " + other->gameObject()->name); }
  void OnTriggerExit(eng::Collider* other) override { lines.push_back("TriggerExit " + other->gameObject()->name); }

  // Compares whole lines, so "Enter ground" does not count "TriggerEnter ground", and a name must
  // match in full.
  int Count(const std::string& line) const {
    int n = 0;
    for (auto& l : lines) n += l == line ? 1 : 0;
    return n;
  }
  // The lines with the Stays left out, which shows the order of beginnings and ends.
  std::vector<std::string> Changes() const {
    std::vector<std::string> out;
    // With position 0, rfind can match only at the start of the line, which makes it a prefix
    // test. "TriggerStay zone" does not begin with "Stay", so it needs the second test.
    for (auto& l : lines)
      if (l.rfind("Stay", 0) != 0 && l.rfind("TriggerStay", 0) != 0) out.push_back(l);
    return out;
  }

 private:
  void Note(const char* what, const eng::Collision& c) {
    lines.push_back(std::string(what) + " " + c.gameObject->name);
    collisions.push_back(c);
    // The kept entry drops its contact points; the next line copies them from the callback's
    // argument instead.
    collisions.back().contacts = {};
    lastContacts.assign(c.contacts.begin(), c.contacts.end());
  }
};

class PhysicsTest : public Harness {
 protected:
  eng::GameObject* Ground(eng::Vector3 size = {20, 1, 20}, eng::Vector3 top = {0, 0, 0}) {
    eng::GameObject* go = eng::GameObject::Create("ground");
    go->tag = "ground";
    // The top argument is the middle of the upper face, so the centre goes half the height lower:
    // with the defaults, to y -0.5.
    go->transform().SetPosition(top - eng::Vector3{0, size.y / 2, 0});
    go->AddComponent<eng::BoxCollider>()->size = size;
    go->AddComponent<ContactLog>();
    return go;
  }
  eng::GameObject* Box(const std::string& name, eng::Vector3 at, bool kinematic = false, eng::Vector3 size = {1, 1, 1}) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<eng::BoxCollider>()->size = size;
    go->AddComponent<eng::Rigidbody>()->isKinematic = kinematic;
    go->AddComponent<ContactLog>();
    return go;
  }
  eng::GameObject* Trigger(const std::string& name, eng::Vector3 at, eng::Vector3 size = {2, 2, 2}) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->size = size;
    // No Rigidbody is added, so such a zone is static and meets only colliders that belong to a
    // body.
    box->isTrigger = true;
    go->AddComponent<ContactLog>();
    return go;
  }
  // Finds the object's log or adds a new one. A log added late knows nothing of earlier callbacks,
  // so for objects built by hand call this before stepping.
  static ContactLog* Log(eng::GameObject* go) {
    if (auto* l = go->GetComponent<ContactLog>()) return l;
    return go->AddComponent<ContactLog>();
  }
  eng::PhysicsWorld& physics() { return world().GetSystem<eng::PhysicsWorld>(); }
};

}  // namespace test
