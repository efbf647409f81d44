// What the social scenario tests share: a life on the virtual clock with a random source the
// test can steer, and the social behaviours of its main scene.
#pragma once

#include <memory>
#include <string>

#include "mainscreen/UIController.h"
#include "platform/text/UiQuery.h"
#include "social/buddies.h"
#include "social/love.h"
#include "social/relationships.h"
#include "support/Harness.h"
#include "ui/ListPanel.h"

struct SocialLife {
    platform::ScriptedRandom* draws = nullptr;
    std::unique_ptr<Harness> h;

    explicit SocialLife(const std::string& gender = "femaleButton",
                        std::filesystem::path dir = {}) {
        auto random = std::make_unique<platform::ScriptedRandom>(11);
        draws = random.get();
        HarnessOptions o;
        o.random = std::move(random);
        o.dataDir = std::move(dir);
        h = std::make_unique<Harness>(std::move(o));
        if (!gender.empty()) h->newGame("Ana", "Okafor", gender);
    }

    player& p() { return h->record(); }
    platform::GameObject& manager() {
        return *platform::findAnywhere(h->game->engine, "UI Manager");
    }
    UIController& ctl() { return *h->game->controller(); }
    relationships& rel() { return *manager().GetComponent<relationships>(); }
    buddies& bud() { return *manager().GetComponent<buddies>(); }
    love& app() { return *manager().GetComponent<love>(); }

    // Makes the character's partner without any draw.
    void partner(const std::string& name, const std::string& gender, float meter) {
        player& r = p();
        r.taken = 1;
        r.relationshipName = name;
        r.relationshipGender = gender;
        r.relationshipMeter = meter;
        r.relationShipAge = 22;
        r.relationshipHealth = 61.5f;
        ctl().displayRelationShip();
    }
    // The entries of a list panel, not counting those on their way out.
    int entries(const std::string& grid) {
        int n = 0;
        for (auto& c : platform::findAnywhere(h->game->engine, grid)->children())
            if (!c->destroyed()) ++n;
        return n;
    }
    std::string lastLog() { return std::string(p().actionLog.empty() ? "" : p().actionLog.back()); }
};
