// The languages the platform client knows: 205 codes whose values are their positions, N (no
// language) first, then the two-letter ISO 639 codes in upper case with their regional variants
// (EN_GB) right after the language. A code's text form is its member name; language files and the
// stored preference use it. VorsaLanguage and VorsaLocalizationSettings build on these helpers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Vorsa::Framework::Localization {

// Every code in value order, so that the enumeration and its text forms come from one list.
// clang-format off
#define VORSA_LANGUAGE_CODE_LIST(X) \
    X(N) X(AA) X(AB) X(AF) X(AM) X(AR) X(AR_SA) X(AR_EG) X(AR_DZ) X(AR_YE) X(AR_JO) X(AR_KW) X(AR_BH) \
    X(AR_IQ) X(AR_MA) X(AR_LY) X(AR_OM) X(AR_SY) X(AR_LB) X(AR_AE) X(AR_QA) X(AS) X(AY) X(AZ) X(BA) X(BE) \
    X(BG) X(BH) X(BI) X(BN) X(BO) X(BR) X(CA) X(CO) X(CS) X(CY) X(DA) X(DE) X(DE_AT) X(DE_LI) X(DE_CH) \
    X(DE_LU) X(DZ) X(EL) X(EN) X(EN_US) X(EN_AU) X(EN_NZ) X(EN_ZA) X(EN_CB) X(EN_TT) X(EN_GB) X(EN_CA) \
    X(EN_IE) X(EN_JM) X(EN_BZ) X(EO) X(ES) X(ES_MX) X(ES_CR) X(ES_DO) X(ES_CO) X(ES_AR) X(ES_CL) X(ES_PY) \
    X(ES_SV) X(ES_NI) X(ES_GT) X(ES_PA) X(ES_VE) X(ES_PE) X(ES_EC) X(ES_UY) X(ES_BO) X(ES_HN) X(ES_PR) \
    X(ET) X(EU) X(FA) X(FI) X(FJ) X(FO) X(FR) X(FR_BE) X(FR_CH) X(FR_CA) X(FR_LU) X(FY) X(GA) X(GD) X(GL) \
    X(GN) X(GU) X(HA) X(HI) X(HE) X(HR) X(HU) X(HY) X(IA) X(ID) X(IE) X(IK) X(IN) X(IS) X(IT) X(IT_CH) \
    X(IU) X(IW) X(JA) X(JI) X(JW) X(KA) X(KK) X(KL) X(KM) X(KN) X(KO) X(KS) X(KU) X(KY) X(LA) X(LN) X(LO) \
    X(LT) X(LV) X(MG) X(MI) X(MK) X(ML) X(MN) X(MO) X(MR) X(MS) X(MT) X(MY) X(NA) X(NE) X(NL) X(NL_BE) \
    X(NO) X(OC) X(OM) X(OR) X(PA) X(PL) X(PS) X(PT) X(PT_BR) X(QU) X(RM) X(RN) X(RO) X(RO_MO) X(RU) \
    X(RU_MO) X(RW) X(SA) X(SD) X(SG) X(SH) X(SI) X(SK) X(SL) X(SM) X(SN) X(SO) X(SQ) X(SR) X(SS) X(ST) \
    X(SU) X(SV) X(SV_FI) X(SW) X(TA) X(TE) X(TG) X(TH) X(TI) X(TK) X(TL) X(TN) X(TO) X(TR) X(TS) X(TT) \
    X(TW) X(UG) X(UK) X(UR) X(UZ) X(VI) X(VO) X(WO) X(XH) X(YI) X(YO) X(ZA) X(ZH) X(ZH_TW) X(ZH_HK) \
    X(ZH_CN) X(ZH_SG) X(ZU)
// clang-format on

enum class LanguageCode : std::int32_t {
#define VORSA_LANGUAGE_CODE_MEMBER(code) code,
    VORSA_LANGUAGE_CODE_LIST(VORSA_LANGUAGE_CODE_MEMBER)
#undef VORSA_LANGUAGE_CODE_MEMBER
};

// The number of codes, N included.
inline constexpr std::int32_t kLanguageCodeCount = 205;

static_assert(static_cast<std::int32_t>(LanguageCode::EN) == 44 &&
                  static_cast<std::int32_t>(LanguageCode::EN_GB) == 51 &&
                  static_cast<std::int32_t>(LanguageCode::ES) == 57 &&
                  static_cast<std::int32_t>(LanguageCode::FR) == 82 &&
                  static_cast<std::int32_t>(LanguageCode::PT) == 147 &&
                  static_cast<std::int32_t>(LanguageCode::PT_BR) == 148 &&
                  static_cast<std::int32_t>(LanguageCode::ZU) == kLanguageCodeCount - 1,
              "language codes keep their published values");

// The text form of a code ("PT_BR"); a value outside the enumeration reads as "N".
std::string_view LanguageCodeText(LanguageCode code);

// The code whose text form is exactly text (upper case, as written by LanguageCodeText), or none.
std::optional<LanguageCode> LanguageCodeFromText(std::string_view text);

}  // namespace Vorsa::Framework::Localization
