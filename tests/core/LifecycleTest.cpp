// Behaviour lifecycle and frame order: what runs, when, and how often.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Template.h"
#include "support/Harness.h"

using namespace eng;

namespace {

// Records every hook into a shared journal as "name:Hook".
std::vector<std::string> journal;

class Recorder : public Behaviour {
 public:
  std::string id = "r";
  void Awake() override { journal.push_back(id + ":Awake"); }
  void OnEnable() override { journal.push_back(id + ":OnEnable"); }
  void Start() override { journal.push_back(id + ":Start"); }
  void FixedUpdate() override { journal.push_back(id + ":FixedUpdate"); }
  void Update() override { journal.push_back(id + ":Update"); }
  void LateUpdate() override { journal.push_back(id + ":LateUpdate"); }
  void OnDisable() override { journal.push_back(id + ":OnDisable"); }
  void OnDestroy() override { journal.push_back(id + ":OnDestroy"); }
};

int Count(const std::string& entry) {
  int n = 0;
  for (auto& j : journal) n += j == entry ? 1 : 0;
  return n;
}

class Lifecycle : public test::Harness {
 protected:
  void SetUp() override {
    Harness::SetUp();
    journal.clear();
  }
  Recorder* Make(const std::string& id, bool active = true, Transform* parent = nullptr) {
    BuildScope scope;  // so the id is set before Awake, as a template would do
    GameObject* go = GameObject::Create(id, parent);
    go->SetActive(active);
    auto* r = go->AddComponent<Recorder>();
    r->id = id;
    return r;
  }
};

TEST_F(Lifecycle, FirstFrameRunsHooksInTheDocumentedOrder) {
  Make("a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  journal.clear();
  Step();
  // No FixedUpdate before Start: the first fixed step of a frame precedes the Start phase.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
  journal.clear();
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

// Stands in for the animation system: it must see Update's decisions and LateUpdate its pose.
class AfterUpdateProbe : public System {
 public:
  void AfterUpdate() override { journal.push_back("system:AfterUpdate"); }
};

TEST_F(Lifecycle, SystemsRunAfterUpdateBetweenUpdateAndLateUpdate) {
  Make("a");
  world().GetSystem<AfterUpdateProbe>();
  Step();
  journal.clear();
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"a:FixedUpdate", "a:Update", "system:AfterUpdate", "a:LateUpdate"}));
}

TEST_F(Lifecycle, ActivationCasesTable) {
  struct Case {
    const char* name;
    bool createActive;
    bool activateLater;
    int awakes, starts;
  };
  const Case cases[] = {
      {"active from the start", true, false, 1, 1},
      {"created inactive, never activated", false, false, 0, 0},
      {"created inactive, activated later", false, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    Recorder* r = Make("x", c.createActive);
    Step(2);
    if (c.activateLater) {
      EXPECT_EQ(Count("x:Awake"), 0);
      r->gameObject()->SetActive(true);
      Step(2);
    }
    EXPECT_EQ(Count("x:Awake"), c.awakes);
    EXPECT_EQ(Count("x:Start"), c.starts);
    EXPECT_EQ(Count("x:Update") > 0, c.starts > 0);
    Destroy(r->gameObject());
    Step();
  }
}

TEST_F(Lifecycle, DisabledBehaviourIsAwakeButNeverStarted) {
  GameObject* go = GameObject::Create("g");
  {
    BuildScope scope;
    auto* r = go->AddComponent<Recorder>();
    r->id = "d";
    r->SetEnabled(false);
  }
  Step(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"d:Awake"}));
  go->GetComponent<Recorder>()->SetEnabled(true);
  Step();
  EXPECT_EQ(Count("d:OnEnable"), 1);
  EXPECT_EQ(Count("d:Start"), 1);
}

TEST_F(Lifecycle, OnEnableAndOnDisableFollowEveryEffectiveChange) {
  Recorder* parent = Make("p");
  Recorder* child = Make("c", true, parent->transform());
  Step();
  journal.clear();

  parent->gameObject()->SetActive(false);  // child goes off through its parent
  EXPECT_EQ(Count("p:OnDisable"), 1);
  EXPECT_EQ(Count("c:OnDisable"), 1);
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  EXPECT_TRUE(child->gameObject()->activeSelf());

  child->gameObject()->SetActive(false);  // no effective change: already off
  parent->gameObject()->SetActive(true);  // child stays off: its own flag is off
  EXPECT_EQ(Count("p:OnEnable"), 1);
  EXPECT_EQ(Count("c:OnEnable"), 0);

  child->gameObject()->SetActive(true);
  EXPECT_EQ(Count("c:OnEnable"), 1);
  Step();
  EXPECT_EQ(Count("c:Start"), 0) << "Start runs once per lifetime";
}

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateStartNextFrame) {
  class Spawner : public Behaviour {
   public:
    Recorder* spawned = nullptr;
    void Update() override {
      if (!spawned) {
        BuildScope scope;
        GameObject* go = GameObject::Create("late");
        spawned = go->AddComponent<Recorder>();
        spawned->id = "late";
      }
    }
  };
  GameObject::Create("s")->AddComponent<Spawner>();
  Step();
  EXPECT_EQ(Count("late:Awake"), 1);
  EXPECT_EQ(Count("late:Start"), 0);
  EXPECT_EQ(Count("late:Update"), 0);
  Step();
  EXPECT_EQ(Count("late:Start"), 1);
  EXPECT_EQ(Count("late:Update"), 1);
}

// The frame visits only behaviours switched on, yet a switch made during Update counts as in
// a plain walk of the list: later ones switched off skip this frame, later ones switched on
// run if they have started. Seventy of them, so the list runs past one word of its bits.
TEST_F(Lifecycle, AnUpdateThatSwitchesOthersDecidesWhetherTheyRunThisFrame) {
  class Switcher : public Behaviour {
   public:
    std::function<void()> act;
    void Update() override {
      if (act) act();
      act = nullptr;
    }
  };
  std::vector<Recorder*> r;
  for (int i = 0; i < 70; ++i) {
    std::string id = "r";
    id += std::to_string(i);
    r.push_back(Make(id));
    if (i == 30) GameObject::Create("switcher")->AddComponent<Switcher>();
  }
  auto* switcher = GameObject::Find("switcher")->GetComponent<Switcher>();
  r[50]->SetEnabled(false);
  r[68]->SetEnabled(false);
  Step();
  r[50]->SetEnabled(true);  // started now, then off again
  Step();
  r[50]->SetEnabled(false);
  Destroy(r[2]->gameObject());  // the lists are packed at the frame's end
  Step();
  journal.clear();

  switcher->act = [&] {
    r[10]->SetEnabled(false);  // already ran
    r[40]->SetEnabled(false);
    r[66]->gameObject()->SetActive(false);
    r[50]->SetEnabled(true);  // started before: runs at once
    r[68]->SetEnabled(true);  // never started: from the next frame
  };
  Step();
  EXPECT_EQ(Count("r10:Update"), 1);
  EXPECT_EQ(Count("r40:Update"), 0);
  EXPECT_EQ(Count("r66:Update"), 0);
  EXPECT_EQ(Count("r50:Update"), 1);
  EXPECT_EQ(Count("r68:Update"), 0);
  EXPECT_EQ(Count("r69:Update"), 1);
  EXPECT_EQ(Count("r2:Update"), 0);
  EXPECT_EQ(Count("r40:LateUpdate"), 0);
  EXPECT_EQ(Count("r68:LateUpdate"), 0) << "not started before the Start phase of this frame";
  journal.clear();
  Step();
  EXPECT_EQ(Count("r68:Start"), 1);
  EXPECT_EQ(Count("r68:Update"), 1);
  EXPECT_EQ(Count("r10:Update"), 0);
  EXPECT_EQ(Count("r69:FixedUpdate"), 1);
  EXPECT_EQ(Count("r40:FixedUpdate"), 0);
}

TEST_F(Lifecycle, ABehaviourThatStopsUpdatingIsSkippedButStaysEnabled) {
  Recorder* r = Make("u");
  Step();
  r->SetUpdating(false);
  journal.clear();
  Step(2);
  EXPECT_TRUE(journal.empty()) << "no FixedUpdate, Update or LateUpdate";
  r->gameObject()->SetActive(false);
  r->gameObject()->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"u:OnDisable", "u:OnEnable"}));
  EXPECT_TRUE(r->isActiveAndEnabled());
  journal.clear();
  r->SetUpdating(true);
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"u:FixedUpdate", "u:Update", "u:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToFrameEndWithDisableThenDestroy) {
  class Killer : public Behaviour {
   public:
    GameObject* victim = nullptr;
    void Update() override {
      if (victim) Destroy(victim);
      victim = nullptr;
    }
  };
  Recorder* r = Make("v");
  Recorder* child = Make("vc", true, r->transform());
  auto* k = GameObject::Create("k")->AddComponent<Killer>();
  Step();
  journal.clear();

  k->victim = r->gameObject();
  Ref<Recorder> ref(r);
  Ref<GameObject> childRef(child->gameObject());
  Destroy(r->gameObject());  // outside the frame: still there until a frame ends
  EXPECT_TRUE(ref);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef) << "children go with their parent";
  std::vector<std::string> tail(journal.end() - 4, journal.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"v:OnDisable", "vc:OnDisable", "v:OnDestroy", "vc:OnDestroy"}));
  EXPECT_EQ(Count("v:Update"), 0) << "an object marked for destruction gets no more updates";
}

TEST_F(Lifecycle, DestroyingOneBehaviourKeepsItsObject) {
  Recorder* r = Make("b");
  Step();
  Ref<GameObject> go(r->gameObject());
  Destroy(r);
  Step();
  EXPECT_TRUE(go);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(Count("b:OnDestroy"), 1);
}

TEST_F(Lifecycle, TemplateRecipeSetsFieldsBeforeAwake) {
  Template t{"thing", [](GameObject& root) {
               auto* r = root.AddComponent<Recorder>();
               r->id = "tpl";
               GameObject* child = GameObject::Create("child", &root.transform());
               child->AddComponent<Recorder>()->id = "tplchild";
             }};
  GameObject* go = Instantiate(t, Vector3{1, 2, 3}, Quaternion::identity());
  EXPECT_EQ(go->name, "thing");
  EXPECT_EQ(go->transform().position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(journal, (std::vector<std::string>{"tpl:Awake", "tpl:OnEnable", "tplchild:Awake", "tplchild:OnEnable"}));
}

// A second base with data of its own, so a behaviour's Marked part sits apart from its start.
struct Marked {
  virtual ~Marked() = default;
  int mark = 0;
};
template <int N>
class Numbered : public Behaviour, public std::conditional_t<N % 3 == 0, Marked, std::monostate> {};

template <int... N>
std::vector<Behaviour*> AddNumbered(GameObject* go, std::integer_sequence<int, N...>) {
  return {go->AddComponent<Numbered<N>>()...};
}

TEST_F(Lifecycle, LookupsByTypeAnswerAsTheTypeSystemDoesAsOftenAsAsked) {
  // More types than a lookup keeps answers for, some of them Marked, asked over and over in
  // turns so remembered answers meet clashes and are asked again.
  GameObject* go = GameObject::Create("many");
  std::vector<Behaviour*> all = AddNumbered(go, std::make_integer_sequence<int, 40>{});
  for (int round = 0; round < 3; ++round)
    for (std::size_t i = 0; i < all.size(); ++i) {
      Behaviour* b = all[(i * 7 + static_cast<std::size_t>(round)) % all.size()];
      const Behaviour* cb = b;
      SCOPED_TRACE(i);
      EXPECT_EQ(As<Marked>(b), dynamic_cast<Marked*>(b));
      EXPECT_EQ(As<const Marked>(cb), dynamic_cast<const Marked*>(cb));
      EXPECT_EQ(As<Recorder>(b), nullptr);
      EXPECT_EQ(As<Behaviour>(b), b);
    }
  Marked* third = As<Marked>(all[3]);
  ASSERT_NE(third, nullptr);
  EXPECT_NE(static_cast<void*>(third), static_cast<void*>(all[3])) << "the fixture must put Marked apart";
  third->mark = 7;
  EXPECT_EQ(dynamic_cast<Marked*>(all[3])->mark, 7);
  EXPECT_EQ(As<Marked>(static_cast<Behaviour*>(nullptr)), nullptr);
  EXPECT_EQ(go->GetComponent<Numbered<39>>(), all[39]);
}

TEST_F(Lifecycle, FindComponentOnChildrenAndParents) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", &root->transform());
  GameObject* leaf = GameObject::Create("leaf", &mid->transform());
  auto* r = mid->AddComponent<Recorder>();
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), r);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
  EXPECT_EQ(leaf->GetComponentInChildren<Recorder>(), nullptr);
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
  EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
}

}  // namespace
