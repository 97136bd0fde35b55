// The report's view of a table of rows: a cursor (first, next, prior, eof) and the current row's values by
// field name, matched without regard to case. A data text, a sum or a group reads its pipeline; the engine
// moves it.
//
// A pipeline may declare its fields (name, type, length) as the template knows them; then only declared
// fields can be read, and values come back converted to the declared type. Without declarations every field
// of the source can be read as the source gives it.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace r10::report {

enum class FieldType { Number, Integer, DateTime, Text };

struct FieldDeclaration {
    QString name;
    FieldType type = FieldType::Text;
    int length = 0;  // 0: no declared length
};

class Pipeline {
public:
    explicit Pipeline(QString name) : name_(std::move(name)) {}
    virtual ~Pipeline() = default;
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    const QString& name() const { return name_; }

    void declareField(FieldDeclaration field);
    // The declared fields, or the source's fields when none are declared.
    QStringList fieldNames() const;

    // The current row's value of `field`. Throws ReportError when the field is not declared (if the pipeline
    // declares fields), when the source has no such field, or when the source is past its last row.
    QVariant value(const QString& field) const;

    virtual void first() = 0;
    virtual void next() = 0;
    // From past the last row, back onto the last row.
    virtual void prior() = 0;
    virtual bool eof() const = 0;

protected:
    // A source whose fields change (a dataset closed and opened again on other columns) says so here, so that
    // fields are looked up afresh.
    void sourceFieldsChanged() { resolved_.clear(); }

    virtual QStringList sourceFieldNames() const = 0;
    // The position of the source field named `field` in any case, -1 when the source has none.
    virtual int sourceFieldIndex(const QString& field) const = 0;
    // The current row's value of the source field at `index`.
    virtual QVariant sourceValue(int index) const = 0;

private:
    // Where a field name as a component asks for it was found: its declaration (-1 for none) and its place in
    // the source. Every field of a row is read by name once a row, and matching names without regard to case
    // against the declarations and the source's fields is the costly part.
    struct ResolvedField {
        int declaration = -1;
        int index = -1;
    };
    ResolvedField resolve(const QString& field) const;

    QString name_;
    std::vector<FieldDeclaration> declared_;
    mutable QHash<QString, ResolvedField> resolved_;
};

}  // namespace r10::report
