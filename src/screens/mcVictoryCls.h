#pragma once

#include <array>

#include "core/Constants.h"
#include "screens/ResultScreen.h"

// Shows a battle won: the stars light one after another, each new one with the honour that it pays, and then
// the honour is counted up. Only after that can the player go on. The screen changes nothing in the profile.
class mcVictoryCls : public ResultScreen {
public:
    mcVictoryCls();
    void Destroy() override;

    void SetInfo(int stars, int honor, int previousStars, int star1Honor, int star2Honor, int star3Honor);

private:
    void AddOnlineSaveButton();
    Clip& Star(int number) const;
    void LightStar(int number);
    void AddStarHonor(const Clip& star, int honor);
    void FloatStarHonors();
    void StartCounting();
    void Count();
    void FinishCounting();
    void StopTicking();

    int m_numStars = 0;
    int m_prevStars = 0;
    int m_honorPts = 0;
    std::array<int, MAX_STARS> m_starHonor{};
    double m_curHonorPts = 0;
    double m_counterSpeed = 0;
    double m_scaleTimer = 0;
    bool m_bCounting = false;
    std::shared_ptr<SoundInstance> m_tickSound;
    std::vector<std::shared_ptr<Clip>> m_honorPerStarTxts;
    std::shared_ptr<TextButton> m_onlineSaveBtn;
};
