#!/usr/bin/python3
# Reads an iCalendar file with two independent parsers of Debian, vobject
# (validating: a missing DTSTAMP or a malformed value is an error) and libical
# (through GObject introspection), and prints, as JSON, what each understood
# of every event: key, stamp, start, end, summary with its language,
# description and location. Dates come as iCalendar values ("20240305",
# "20240305T090000Z"). Exit 3 when a parser is not installed; exit 2, with the
# reason on standard error, when one refuses the file.
import datetime
import json
import sys

try:
    import gi
    gi.require_version('ICalGLib', '3.0')
    from gi.repository import ICalGLib
    import vobject
except (ImportError, ValueError) as missing:
    print(missing, file=sys.stderr)
    sys.exit(3)

with open(sys.argv[1], 'rb') as f:
    text = f.read().decode('utf-8')


def vobject_value(item):
    if item is None:
        return ''
    value = item.value
    if isinstance(value, datetime.datetime):
        if value.tzinfo is None:
            return value.strftime('%Y%m%dT%H%M%S')
        return value.astimezone(datetime.timezone.utc).strftime('%Y%m%dT%H%M%SZ')
    if isinstance(value, datetime.date):
        return value.strftime('%Y%m%d')
    return value


def vobject_events():
    calendar = vobject.readOne(text, validate=True)
    events = []
    for e in calendar.vevent_list if hasattr(calendar, 'vevent') else []:
        summary = getattr(e, 'summary', None)
        events.append({'uid': vobject_value(getattr(e, 'uid', None)),
                       'stamp': vobject_value(getattr(e, 'dtstamp', None)),
                       'start': vobject_value(getattr(e, 'dtstart', None)),
                       'end': vobject_value(getattr(e, 'dtend', None)),
                       'summary': vobject_value(summary),
                       'language': summary.params.get('LANGUAGE', [''])[0] if summary is not None else '',
                       'description': vobject_value(getattr(e, 'description', None)),
                       'location': vobject_value(getattr(e, 'location', None))})
    return {'version': calendar.version.value, 'prodid': calendar.prodid.value, 'events': events}


def libical_time(t):
    return '' if t is None or t.is_null_time() else t.as_ical_string()


def libical_events():
    calendar = ICalGLib.Component.new_from_string(text)
    if calendar is None:
        raise ValueError('libical non legge il file')
    if calendar.count_errors() != 0:
        raise ValueError(calendar.as_ical_string())
    events = []
    e = calendar.get_first_component(ICalGLib.ComponentKind.VEVENT_COMPONENT)
    while e is not None:
        summary = e.get_first_property(ICalGLib.PropertyKind.SUMMARY_PROPERTY)
        events.append({'uid': e.get_uid() or '',
                       'stamp': libical_time(e.get_dtstamp()),
                       'start': libical_time(e.get_dtstart()),
                       'end': libical_time(e.get_dtend()),
                       'summary': e.get_summary() or '',
                       'language': (summary.get_parameter_as_string('LANGUAGE') or '') if summary else '',
                       'description': e.get_description() or '',
                       'location': e.get_location() or ''})
        e = calendar.get_next_component(ICalGLib.ComponentKind.VEVENT_COMPONENT)
    version = calendar.get_first_property(ICalGLib.PropertyKind.VERSION_PROPERTY)
    prodid = calendar.get_first_property(ICalGLib.PropertyKind.PRODID_PROPERTY)
    return {'version': version.get_value_as_string() if version else '',
            'prodid': prodid.get_value_as_string() if prodid else '', 'events': events}


try:
    print(json.dumps({'vobject': vobject_events(), 'libical': libical_events()}))
except Exception as refused:
    print(type(refused).__name__, refused, file=sys.stderr)
    sys.exit(2)
