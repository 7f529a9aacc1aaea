#include "platform/render/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {
template <class Fn>
void forEach(ParticleSystem& self, bool withChildren, Fn fn) {
    if (!withChildren) {
        fn(self);
        return;
    }
    for (ParticleSystem* p : self.gameObject()->GetComponentsInChildren<ParticleSystem>()) fn(*p);
}
}  // namespace

void ParticleSystem::Play(bool withChildren) {
    if (!gameObject()->activeInHierarchy()) return;
    forEach(*this, withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    forEach(*this, withChildren, [behavior](ParticleSystem& p) { p.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    forEach(*this, withChildren, [](ParticleSystem& p) {
        if (p.state_ == State::Playing || p.state_ == State::Dying) {
            p.pausedFrom_ = p.state_;
            p.state_ = State::Paused;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    forEach(*this, withChildren, [](ParticleSystem& p) { p.ClearSelf(); });
}

bool ParticleSystem::isEmitting() const { return state_ == State::Playing && emission.enabled && delayLeft_ <= 0; }

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    state_ = State::Stopped;
    time_ = 0;
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime() * main.simulationSpeed;
    switch (state_) {
        case State::Playing:
            if (delayLeft_ > 0) {
                delayLeft_ -= dt;
                if (delayLeft_ > 0) return;
                dt = -delayLeft_;
                delayLeft_ = 0;
            }
            time_ += dt;
            if (time_ >= main.duration) {
                if (main.loop && main.duration > 0) {
                    while (time_ >= main.duration) time_ -= main.duration;
                } else {
                    time_ = main.duration;
                    state_ = State::Dying;
                    dyingLeft_ = main.startLifetime;
                }
            }
            break;
        case State::Dying:
            dyingLeft_ -= dt;
            if (dyingLeft_ <= 0) state_ = State::Stopped;
            break;
        default: break;
    }
}

void ParticleSystem::PlaySelf() {
    if (state_ == State::Paused) {
        state_ = pausedFrom_;
        return;
    }
    if (state_ == State::Playing) return;
    state_ = State::Playing;
    time_ = 0;
    delayLeft_ = main.startDelay;
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
    if (state_ == State::Stopped) return;
    if (behavior == StopBehavior::StopEmittingAndClear || state_ == State::Paused) {
        state_ = State::Stopped;
        time_ = 0;
        return;
    }
    if (state_ == State::Playing) {
        state_ = State::Dying;
        dyingLeft_ = main.startLifetime;
    }
}

void ParticleSystem::ClearSelf() {
    if (state_ == State::Dying || (state_ == State::Paused && pausedFrom_ == State::Dying)) {
        state_ = State::Stopped;
        time_ = 0;
    }
}
