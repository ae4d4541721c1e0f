#pragma once

// TConfigStringList: a configuration section (IConfigValues) on the string-list adapter.
// It keeps only name=value lines: after any change made through it, lines without "="
// are gone. Any thread may use it; see IConfigValues.

#include "core/ConfigIntf.h"
#include "core/StringsAdapter.h"

class TConfigStringList : public TStringsAdapter, public virtual IConfigValues {
public:
    TConfigStringList();
    static Ref<TConfigStringList> Create();

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString ReadString(const QString& iKey, const QString& iDefault) override;
    QString ReadPassword(const QString& iKey, const QString& iDefault) override;
    std::int32_t ReadInteger(const QString& iKey, std::int32_t iDefault) override;
    double ReadFloat(const QString& iKey, double iDefault) override;
    bool ReadOnOff(const QString& iKey, bool iDefault) override;
    TColor ReadColor(const QString& iKey, TColor iDefault) override;
    void ReadFont(const QString& iFontID, TFontData& ioFont) override;
    Ref<IStrings> ReadList(const QString& iKey) override;
    QStringList ReadStringArray(const QString& iKey) override;
    Ref<IStrings> ReadNameValueList(const QString& iKey1, const QString& iKey2) override;
    Ref<IConfigValues> ReadValues(const QString& iPrefix) override;
    Ref<IConfigValuesList> ReadSubSection(const QString& iPrefix) override;

    void WriteString(const QString& iKey, const QString& iValue) override;
    void WritePassword(const QString& iKey, const QString& iValue) override;
    void WriteInteger(const QString& iKey, std::int32_t iValue) override;
    void WriteFloat(const QString& iKey, double iValue) override;
    void WriteOnOff(const QString& iKey, bool iValue) override;
    void WriteColor(const QString& iKey, TColor iValue) override;
    void WriteFont(const QString& iFontID, const TFontData& iFont, bool iIncludeColor) override;
    void WriteList(const QString& iKey, const Ref<IStrings>& iList) override;
    void WriteStringArray(const QString& iKey, const QStringList& iValues) override;
    void WriteNameValueList(
        const QString& iKey1, const QString& iKey2, const Ref<IStrings>& iList) override;
    void WriteValues(const QString& iPrefix, const Ref<IStrings>& iValues) override;
    void WriteSubSection(const QString& iPrefix, const Ref<IConfigValuesList>& iValues) override;
    void DeleteKey(const QString& iKey) override;
    void Merge(const Ref<IStrings>& iOther) override;
    Ref<IStrings> AsStrings() override;
    Ref<IConfigValues> This() override;

    // The stored texts of the typed values.
    static QString FloatToText(double iValue);
    static bool TryTextToFloat(const QString& iText, double& oValue);
    static bool TryTextToInteger(const QString& iText, std::int32_t& oValue);
    static QString ColorToText(TColor iValue);
    static bool TryTextToColor(const QString& iText, TColor& oValue);
    static QString PasswordToText(const QString& iPassword);
    static QString TextToPassword(const QString& iText);

protected:
    // Drops the lines without "=" before the lock is released.
    void EndModify() override;

private:
    // Under the lock: the index of the first line named iKey, or -1.
    int Find(const QString& iKey);
    // Removes iKey + n, iKey + (n + 1) ... up to the first absent number.
    void DeleteNumberedFrom(const QString& iKey, int iFirst);
};
